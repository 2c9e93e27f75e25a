#pragma once
// What the six question tasks share for their options: the lists of their options popups, the
// set count of a set-count position, the choices remembered for the run (statics of
// BasicObject), and the positions a server-set step gives, which count only when they are
// positions of the list.
//
// A task describes its popup once, as a table of Options in the order of the elements of its
// static; the popup's opening, its OK button and the start of the training all work from it.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/BasicObject.h"
#include "platform/engine/GameObject.h"

class QuestTaskSettings {
public:
    // The server set's per-step array that a server-set step takes an option's position from.
    using ServerSetEntries = std::variant<const std::array<float, 10>*, const std::array<int, 15>*>;

    // One dropdown of a task's options popup.
    struct Option {
        const char* dropdown;        // its name in the popup
        int optionCount;             // positions 0 .. optionCount - 1
        ServerSetEntries serverSet;  // where a server-set step finds the position
        const char* what;            // the option as the log names it
    };
    template <std::size_t N>
    using Options = std::array<Option, N>;

    // Options of the popups' dropdowns, by position from 0.
    static constexpr int kSetCntOptions = 4;    // 50, 100, 150, 200 sets
    static constexpr int kIntervalOptions = 5;  // window lengths, by the task's formula
    static constexpr int kBlockOptions = 4;     // 4x4, 6x6, 8x8, 10x10
    static constexpr int kLevelOptions = 10;    // levels 1 to 10

    // 50 sets for position 0, 100 for 1, and so on.
    static int SetCntOf(int position) { return 50 * position + 50; }
    // Integer part of showTerm x 10: the number of 0.1-s polls in a window.
    static int LoopCntOf(float showTerm);

    // The dropdown labels: set counts; window lengths `mul` x position + `add` seconds; grid
    // sizes; levels.
    static std::vector<std::string> SetCntLabels();
    static std::vector<std::string> IntervalLabels(int mul, int add);
    static std::vector<std::string> BlockLabels();
    static std::vector<std::string> LevelLabels();

    // The popup's opening: each dropdown shows the remembered choice of its element.
    template <std::size_t N>
    static void ShowChoices(platform::GameObject* popup, const Options<N>& options, const std::array<int, N>& choices) {
        ShowChoices(popup, std::span<const Option>(options), std::span<const int>(choices));
    }
    // The popup's OK button: each element takes its dropdown's selected position (and keeps its
    // value when the dropdown is missing).
    template <std::size_t N>
    static void ReadChoices(platform::GameObject* popup, const Options<N>& options, std::array<int, N>& choices) {
        ReadChoices(popup, std::span<const Option>(options), std::span<int>(choices));
    }
    // The positions a start uses: the remembered choices, or in a server-set step the step's
    // entries (ServerSetPosition, the remembered choice where an entry is no option).
    template <std::size_t N>
    static std::array<int, N> StartPositions(const Options<N>& options, const std::array<int, N>& choices) {
        std::array<int, N> positions = choices;
        if (BasicObject::bServerSetTraining) ServerSetPositions(std::span<const Option>(options), positions);
        return positions;
    }

private:
    // The position a server-set step gives for its entry `curServerSetTrainingOrder`: the
    // integer part of the entry, when the entry exists and is a position 0 .. optionCount - 1;
    // otherwise `fallback` (the remembered choice), with a log line naming `what`.
    static int ServerSetPosition(const std::array<float, 10>& values, int fallback, int optionCount,
                                 const std::string& what);
    static int ServerSetPosition(const std::array<int, 15>& values, int fallback, int optionCount,
                                 const std::string& what);

    // Writes a remembered choice into dropdown `name` of the popup (nothing when it is missing).
    static void ShowChoice(platform::GameObject* popup, const std::string& name, int position);
    // The selected position of dropdown `name` of the popup; `fallback` when it is missing.
    static int ReadChoice(platform::GameObject* popup, const std::string& name, int fallback);
    static void ShowChoices(platform::GameObject* popup, std::span<const Option> options, std::span<const int> choices);
    static void ReadChoices(platform::GameObject* popup, std::span<const Option> options, std::span<int> choices);
    static void ServerSetPositions(std::span<const Option> options, std::span<int> positions);
};
