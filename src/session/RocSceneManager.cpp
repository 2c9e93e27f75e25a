/*
 * Fills a report with one bar per frequency band and channel. Start pairs each bar with its band's
 * index, fetches the rate of change for both channels and leaves length, label and direction to
 * AdjustGraph. A missing bar or an unusable number is logged, and the remaining bars are still
 * drawn.
 */
#include "session/RocSceneManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "native/FreqBandOrder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using platform::GameObject;
using platform::Log;

void RocSceneManager::Start() {
    if (!BaseInit()) return;
    const std::pair<BarPair*, int> bands[] = {
        {&deltaGraph, native::Delta}, {&thetaGraph, native::Theta}, {&alphaGraph, native::Alpha},
        {&smrGraph, native::SMR},     {&loBetaGraph, native::LoBeta}, {&hiBetaGraph, native::HiBeta},
    };
    // Channels count from 1 and the bars of a pair from 0, hence the channel - 1 below.
    for (int channel = 1; channel <= 2; ++channel)
        for (auto& [bars, order] : bands)
            AdjustGraph(GetRoc(channel, order), (*bars)[static_cast<std::size_t>(channel - 1)].get());
}

void RocSceneManager::AdjustGraph(double roc, platform::RectTransform* rt) {
    if (!rt) {
        Log::Warning("band-change report: a bar is missing from the scene");
        return;
    }
    if (!std::isfinite(roc)) {
        Log::Warning("band-change report: a rate of change that is not a number is shown as 0");
        roc = 0;
    }
    // Length follows the size of the change and not its sign, and stops at kFullWidth: half of
    // kFullRoc gives half the width, twice kFullRoc still the full one.
    rt->sizeDelta.x = static_cast<float>(std::min(std::fabs(roc), kFullRoc) / kFullRoc * kFullWidth);
    GameObject* labelObject = BasicObject::getChildObject(rt->gameObject(), "PercentageStr");
    platform::Text* label = labelObject ? labelObject->GetComponent<platform::Text>() : nullptr;
    if (label) {
        // Clamped first, since converting a double beyond the range of long long is undefined. The
        // fraction is cut towards zero: -12.7 reads "(-12%)".
        const long long whole = static_cast<long long>(std::trunc(std::clamp(roc, -1e15, 1e15)));
        label->SetText("(" + std::to_string(whole) + "%)");
    } else {
        Log::Warning("band-change report: bar \"" + rt->gameObject()->name + "\" has no \"PercentageStr\"");
    }
    // Tests the value itself and not the shortened label, so -0.5 reads "(0%)" and is still turned
    // and red.
    if (roc < 0) {
        // The bar grows to the other side; its label turns with it so that it reads the right way.
        rt->gameObject()->transform().Rotate({0, 180, 0});
        if (label) {
            label->gameObject()->transform().Rotate({0, 180, 0});
            label->color = platform::Color::FromBytes(255, 0, 0);
        }
    }
}
