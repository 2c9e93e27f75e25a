/*
 * Fills the report labels once at scene start from the values the last training left in the scene
 * base and the training record, and passes the server report request to the host. Each label is
 * looked up by object name, and a missing one costs a log warning, not the rest of the report.
 */
#include "session/TrainReportSceneManager.h"

#include <string>

#include "core/NumberFormat.h"
#include "core/TrainInfo.h"
#include "platform/device/HostActivity.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

using platform::GameObject;

namespace {

// Returns null both when the object is missing and when it has no text component; the two warnings
// tell the cases apart.
platform::Text* FindText(const char* name) {
    GameObject* go = GameObject::Find(name);
    if (!go) {
        platform::Log::Warning(std::string("training report: no \"") + name + "\"");
        return nullptr;
    }
    auto* text = go->GetComponent<platform::Text>();
    if (!text) platform::Log::Warning(std::string("training report: \"") + name + "\" has no text");
    return text;
}

// Takes the null that FindText may have stored, so Start needs no check per label.
void Show(const platform::Ref<platform::Text>& label, const std::string& value) {
    if (platform::Text* t = label.get()) t->SetText(value);
}

}  // namespace

TrainReportSceneManager::TrainReportSceneManager() {
    RegisterMethod("ServerReportButtonClicked", &TrainReportSceneManager::ServerReportButtonClicked);
}

void TrainReportSceneManager::Start() {
    // Nothing is looked up or shown when the base set-up fails.
    if (!BaseInit()) return;
    curProtocolText = FindText("ProtocolText");
    levelText = FindText("TrainLevelText");
    totalScoreText = FindText("TotalScoreText");
    percentScoreText = FindText("PercentScoreText");
    gameScoreText = FindText("GameScoreText");
    trainTimeText = FindText("TrainTimeText");

    Show(curProtocolText, GetProtocolStr());
    Show(levelText, std::to_string(trainingLevel));
    Show(totalScoreText, NumberFormat::N2(sumBrainScore));
    Show(percentScoreText, NumberFormat::N2(percentBrainScore) + "%");
    Show(gameScoreText, NumberFormat::Plain(gameScore));
    const TrainInfo* info = TrainInfo::instance.get();
    // Without a training record the label is blanked, so the scene's placeholder text does not
    // stay.
    Show(trainTimeText, info ? info->startEndDate : std::string());

    // Only the build without an edition flag offers the server's report.
    if (bXvVersion || bGravindVersion || bQrvVersion) {
        if (GameObject* button = GameObject::Find("ServerReportButton")) button->SetActive(false);
    }
}

void TrainReportSceneManager::ServerReportButtonClicked() {
    if (userId.empty()) {
        platform::Log::Warning("ServerReportButtonClicked: nobody is signed in; no report to show");
        return;
    }
    platform::HostActivity::Current().OpenServerReport(userId);
}
