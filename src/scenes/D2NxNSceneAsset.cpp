/*
 * Builds the d2 grid task: the shared question layout, an enlarged sample mark, four grids of
 * clickable blocks, a scoreboard and the manager. Blocks of all sizes are also gathered in one
 * flat list, which the last loop uses to bind clicks. A click goes to the block's own controller,
 * not to the manager.
 */
#include "scenes/D2NxNSceneAsset.h"

#include <string>

#include "games/cognitive/quest/D2MarkController.h"
#include "games/cognitive/quest/D2NxNMarkController.h"
#include "games/cognitive/quest/D2NxNSceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/QuestSceneKit.h"

using platform::GameObject;

void D2NxNSceneAsset::Build() {
    auto parts = QuestSceneKit::Build({.interval = false, .block = true});
    auto* sample = QuestSceneKit::MakeD2Mark<D2MarkController>(parts.area, "SampleMark");
    sample->transform().localPosition = {-700, 300, 0};
    sample->transform().localScale = {2.5f, 2.5f, 1};

    // Four grids, one per block type, hidden until a training shows the chosen one.
    static constexpr int kSides[4] = {4, 6, 8, 10};
    std::array<GameObject*, 4> containers{};
    std::vector<D2NxNMarkController*> allBlocks;
    for (int t = 0; t < 4; ++t) {
        const int side = kSides[t];
        GameObject* grid = SceneKit::Object("Blocks" + std::to_string(side) + "x" + std::to_string(side), parts.area, false);
        // Every grid fills the same 720 wide square, so the cells are 180, 120, 90 and 72 wide for
        // sides 4, 6, 8 and 10.
        const float cell = 720.0f / static_cast<float>(side);
        for (int i = 0; i < side * side; ++i) {
            auto* block = QuestSceneKit::MakeD2Mark<D2NxNMarkController>(grid, "Block" + std::to_string(i));
            // A light block with its letter and dashes in black, all scaled to the cell.
            const float scale = cell / 110.0f;
            block->transform().localScale = {scale, scale, 1};
            // The size is divided by the scale because localScale multiplies it again. At side 4
            // the scale is about 1.64 and the size 101.2, which shows as 165.6, or 92% of the 180
            // cell; the rest is the gap.
            SceneKit::Place(block->gameObject(), {0, 0}, {cell * 0.92f / scale, cell * 0.92f / scale});
            for (platform::Text* t : block->gameObject()->GetComponentsInChildren<platform::Text>(true))
                t->color = platform::Color::Black();
            block->gameObject()->AddComponent<platform::Image>();
            block->gameObject()->AddComponent<platform::Button>();
            // Set after Place, which was given a position of its own. The grid is centred on its
            // parent: at side 4 the columns run from -270 to 270, and the negated row puts block 0
            // at the top left.
            block->transform().localPosition = {(static_cast<float>(i % side) - (side - 1) / 2.0f) * cell,
                                                -(static_cast<float>(i / side) - (side - 1) / 2.0f) * cell, 0};
            allBlocks.push_back(block);
        }
        containers[static_cast<std::size_t>(t)] = grid;
    }
    GameObject* board = SceneKit::Object("Scoreboard", parts.area);
    SceneKit::Place(board, {700, 0}, {300, 200});
    const char* scores[4] = {"correctLabel", "correctCnt", "wrongLabel", "wrongCnt"};
    // Even entries are the labels on the left, odd ones the counts on the right, which start
    // empty; the first pair forms the upper line.
    for (int i = 0; i < 4; ++i)
        SceneKit::Place(SceneKit::MakeText(board, scores[i], i == 0 ? "O" : i == 2 ? "X" : "")->gameObject(),
                        {i % 2 ? 60.0f : -60.0f, i < 2 ? 40.0f : -40.0f}, {120, 60});
    SceneKit::MakeText(parts.area, "TimeOverText", "Time over");

    auto* m = TrainSceneAsset::AddManager<D2NxNSceneManager>(parts.train);
    // No answer buttons are passed, since the blocks themselves take the clicks.
    QuestSceneKit::BindAnswers(parts, m, nullptr);
    // Index 0 to 3 stands for side 4, 6, 8 and 10.
    for (std::size_t t = 0; t < containers.size(); ++t) m->blockContainers[t] = containers[t];
    m->prevBlock = sample;
    for (D2NxNMarkController* block : allBlocks)
        SceneKit::BindButton(block->gameObject(), block->gameObject()->name, block, [block] { block->ButtonClicked(); });
}
