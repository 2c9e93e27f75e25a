/*
 * Moves option positions between a task's remembered choices, its popup's dropdowns and the server
 * set. The tasks pass a table of Options, and element i of their choices belongs to row i
 * throughout. Faulty input never stops a task: a missing dropdown or an unusable server entry is
 * logged, and the remembered choice stays in force for that option alone.
 */
#include "games/cognitive/quest/QuestTaskSettings.h"

#include <cmath>

#include "core/BasicObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Dropdown.h"

using platform::GameObject;
using platform::Log;

namespace {

// A template because the server arrays differ in type and length; the bounds check uses each
// array's own size, so entry 12 exists in an array of 15 but not in one of 10.
template <class Array>
int PositionOf(const Array& values, int fallback, int optionCount, const std::string& what) {
    const int entry = BasicObject::curServerSetTrainingOrder;
    if (entry < 0 || entry >= static_cast<int>(values.size())) {
        Log::Warning("question task: the server set has no " + what + " for entry " + std::to_string(entry) +
                     "; the remembered choice is used");
        return fallback;
    }
    const double value = static_cast<double>(values[static_cast<std::size_t>(entry)]);
    const double whole = std::trunc(value);
    // The range is checked before the cast, since converting an out-of-range double to int is
    // undefined. NaN passes both comparisons, hence isfinite. With 4 options, 2.9 gives position 2
    // and 4.0 is refused.
    if (!std::isfinite(value) || whole < 0 || whole >= optionCount) {
        Log::Warning("question task: the server set's " + what + " of entry " + std::to_string(entry) +
                     " is not an option; the remembered choice is used");
        return fallback;
    }
    return static_cast<int>(whole);
}

// Gives null both for a missing object and for one without a Dropdown, so callers handle the two
// alike.
platform::Dropdown* DropdownOf(GameObject* popup, const std::string& name) {
    GameObject* go = BasicObject::getChildObject(popup, name);
    return go ? go->GetComponent<platform::Dropdown>() : nullptr;
}

}  // namespace

int QuestTaskSettings::LoopCntOf(float showTerm) {
    // The small addend makes up for float values just under a tenth: 0.7f * 10 is about 6.9999999
    // and would floor to 6 instead of 7.
    return static_cast<int>(std::floor(static_cast<double>(showTerm) * 10.0 + 1e-6));
}

std::vector<std::string> QuestTaskSettings::SetCntLabels() {
    std::vector<std::string> out;
    for (int i = 0; i < kSetCntOptions; ++i) out.push_back(std::to_string(SetCntOf(i)));
    return out;
}

// `mul` and `add` have to match the task's LoadConfig formula: 5 and 5 give "5 s" to "25 s", the
// windows of the mental-rotation task.
std::vector<std::string> QuestTaskSettings::IntervalLabels(int mul, int add) {
    std::vector<std::string> out;
    for (int i = 0; i < kIntervalOptions; ++i) out.push_back(std::to_string(mul * i + add) + " s");
    return out;
}

std::vector<std::string> QuestTaskSettings::BlockLabels() { return {"4x4", "6x6", "8x8", "10x10"}; }

std::vector<std::string> QuestTaskSettings::LevelLabels() {
    std::vector<std::string> out;
    for (int i = 0; i < kLevelOptions; ++i) out.push_back("Lv " + std::to_string(i + 1));
    return out;
}

int QuestTaskSettings::ServerSetPosition(const std::array<float, 10>& values, int fallback, int optionCount,
                                         const std::string& what) {
    return PositionOf(values, fallback, optionCount, what);
}

int QuestTaskSettings::ServerSetPosition(const std::array<int, 15>& values, int fallback, int optionCount,
                                         const std::string& what) {
    return PositionOf(values, fallback, optionCount, what);
}

void QuestTaskSettings::ShowChoice(GameObject* popup, const std::string& name, int position) {
    if (platform::Dropdown* dd = DropdownOf(popup, name)) {
        // Set without notifying, so that opening the popup does not count as a choice by the user.
        dd->SetValueWithoutNotify(position);
        dd->RefreshShownValue();
    } else {
        Log::Warning("question task: the options popup has no \"" + name + "\"");
    }
}

int QuestTaskSettings::ReadChoice(GameObject* popup, const std::string& name, int fallback) {
    if (platform::Dropdown* dd = DropdownOf(popup, name)) return dd->value();
    Log::Warning("question task: the options popup has no \"" + name + "\"");
    return fallback;
}

void QuestTaskSettings::ShowChoices(GameObject* popup, std::span<const Option> options, std::span<const int> choices) {
    for (std::size_t i = 0; i < options.size(); ++i) ShowChoice(popup, options[i].dropdown, choices[i]);
}

void QuestTaskSettings::ReadChoices(GameObject* popup, std::span<const Option> options, std::span<int> choices) {
    // The current element doubles as the fallback, which is how a missing dropdown leaves it
    // unchanged.
    for (std::size_t i = 0; i < options.size(); ++i) choices[i] = ReadChoice(popup, options[i].dropdown, choices[i]);
}

void QuestTaskSettings::ServerSetPositions(std::span<const Option> options, std::span<int> positions) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        const Option& o = options[i];
        // positions[i] comes in holding the remembered choice and serves as the fallback; visit
        // selects the ServerSetPosition overload by the array type the option points to.
        positions[i] = std::visit(
            [&](const auto* values) { return ServerSetPosition(*values, positions[i], o.optionCount, o.what); },
            o.serverSet);
    }
}
