/*
 * Gives the EEG games a common start and helpers for levels, timed phases and number texts. Start
 * runs the base's set-up first and reaches SceneInit only when that succeeds, so a game's own
 * set-up can rely on it.
 */
#include "games/eeg/EegGameSceneManager.h"

#include <algorithm>
#include <cmath>

#include "core/NumberFormat.h"
#include "games/eeg/LevelPointsTable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

int EegGameSceneManager::LevelOf(double score) {
    // NaN must be caught here, since clamp would pass it through to the integer conversion.
    if (!std::isfinite(score)) return 0;
    const double whole = std::trunc(score);
    // Far outside the band's 0 to 5: clamp before the conversion so it stays defined.
    return static_cast<int>(std::clamp(whole, -1000.0, 1000.0));
}

void EegGameSceneManager::Start() {
    trainName = TrainingName();
    if (!BasicInit()) {
        platform::Log::Warning(trainName + ": the scene set-up did not succeed; the game is not set up");
        return;
    }
    sceneReady_ = true;
    SceneInit();
}

void EegGameSceneManager::LogLevel(int level) {
    if (LevelPointsTable::IsScoringLevel(level)) platform::Log::Info("Lv_" + std::to_string(level));
}

// With 0.2 s frames and a length of 0.5 s, step receives 0.2, 0.4 and 0.6, so steps should cap the
// time with K. A length of 0 or less ends without a call to step.
platform::Routine EegGameSceneManager::Phase(double seconds, std::function<void(double t)> step) {
    double t = 0;
    while (t < seconds) {
        t += platform::Time::deltaTime();
        if (step) step(t);
        co_await platform::NextFrame();
    }
}

double EegGameSceneManager::K(double t, double d) {
    if (d <= 0) return 1.0;
    return std::min(t / d, 1.0);
}

std::string EegGameSceneManager::FixedText(double value, int decimals) {
    std::string text = NumberFormat::Fixed(value, decimals);
    const std::string& sep = NumberFormat::GetDevice().decimalSeparator;
    if (sep != ".") {
        // A text without a point, as with 0 decimals, stays as it is.
        const auto dot = text.find('.');
        if (dot != std::string::npos) text.replace(dot, 1, sep);
    }
    return text;
}
