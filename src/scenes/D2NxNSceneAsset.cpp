/*
 * Builds the d2 grid scene: a sample mark, four square grids of clickable marks, a scoreboard and
 * a time-over text. The grids are made up front and handed to the manager in order of size, so
 * picking a block type means showing one container. Clicks go straight to the block that was
 * touched, not through the manager.
 */
#include "scenes/D2NxNSceneAsset.h"

#include <string>

#include "games/cognitive/quest/D2MarkController.h"
#include "games/cognitive/quest/D2NxNMarkController.h"
#include "games/cognitive/quest/D2NxNSceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/QuestSceneKit.h"

using platform::GameObject;

void D2NxNSceneAsset::Build() {
    auto parts = QuestSceneKit::Build({.interval = false, .block = true});
    auto* sample = QuestSceneKit::MakeD2Mark<D2MarkController>(parts.area, "SampleMark");
    sample->transform().localPosition = {0, 420, 0};

    // Four grids, one per block type, hidden until a training shows the chosen one.
    static constexpr int kSides[4] = {4, 6, 8, 10};
    // The index is the block type and has to stay in step with kSides: 0 is the 4x4 grid and 3 the
    // 10x10 grid.
    std::array<GameObject*, 4> containers{};
    std::vector<D2NxNMarkController*> allBlocks;
    for (int t = 0; t < 4; ++t) {
        const int side = kSides[t];
        GameObject* grid = SceneKit::Object("Blocks" + std::to_string(side) + "x" + std::to_string(side), parts.area, false);
        // The grids share one total width of 720, so cells shrink from 180 at side 4 to 72 at side
        // 10.
        const float cell = 720.0f / static_cast<float>(side);
        for (int i = 0; i < side * side; ++i) {
            auto* block = QuestSceneKit::MakeD2Mark<D2NxNMarkController>(grid, "Block" + std::to_string(i));
            block->gameObject()->AddComponent<platform::Image>();
            block->gameObject()->AddComponent<platform::Button>();
            // Centres the grid on its parent; the minus on y puts row 0 at the top. With side 4,
            // block 0 lands at (-270, 270) and block 5, in column 1 and row 1, at (-90, 90).
            block->transform().localPosition = {(static_cast<float>(i % side) - (side - 1) / 2.0f) * cell,
                                                -(static_cast<float>(i / side) - (side - 1) / 2.0f) * cell, 0};
            allBlocks.push_back(block);
        }
        containers[static_cast<std::size_t>(t)] = grid;
    }
    GameObject* board = SceneKit::Object("Scoreboard", parts.area);
    SceneKit::MakeText(board, "correctLabel", "O");
    SceneKit::MakeText(board, "correctCnt");
    SceneKit::MakeText(board, "wrongLabel", "X");
    SceneKit::MakeText(board, "wrongCnt");
    SceneKit::MakeText(parts.area, "TimeOverText", "Time over");

    auto* m = TrainSceneAsset::AddManager<D2NxNSceneManager>(parts.train);
    // Null because this scene has no answer buttons; the blocks themselves take the answers.
    QuestSceneKit::BindAnswers(parts, m, nullptr);
    for (std::size_t t = 0; t < containers.size(); ++t) m->blockContainers[t] = containers[t];
    m->prevBlock = sample;
    for (D2NxNMarkController* block : allBlocks)
        SceneKit::BindButton(block->gameObject(), block->gameObject()->name, block, [block] { block->ButtonClicked(); });
}
