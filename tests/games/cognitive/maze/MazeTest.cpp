// The maze on the virtual clock with real walls: the carving walk (pace, letter order, edges,
// a spanning tree whose walls stand where the masks say), item placement, the search phase,
// map time earned and spent, the runner's controls, and walking the real passages to every
// item until the early end.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <queue>
#include <set>

#include "games/cognitive/maze/MazeCreator.h"
#include "games/cognitive/maze/MazeItemController.h"
#include "games/cognitive/maze/MazeSceneManager.h"
#include "games/cognitive/maze/MouseLookController.h"
#include "games/cognitive/maze/cell.h"
#include "platform/engine/Random.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/ui/GameControls.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/TouchAxis.h"
#include "scenes/MazeSceneAsset.h"
#include "session/SessionFixture.h"

using platform::GameObject;
using platform::Vector3;

namespace {

class MazeTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        platform::Physics::ResetSettings();
        platform::Random::InitState(12345);
        engine().RegisterScene(MazeSceneAsset::kBuildIndex, MazeSceneAsset::kName, &MazeSceneAsset::Build);
        engine().LoadSceneNow(MazeSceneAsset::kBuildIndex);
        RunFrames(1);
        m = GameObject::FindObjectOfType<MazeSceneManager>();
        ASSERT_NE(m, nullptr);
        creator = m->mazeCreator.get();
        runner = Obj("FirstPerson");
    }
    void Start(double level = 0) {
        band->curScore = level;
        ASSERT_TRUE(Press("StartButton"));
    }
    // Runs until the walk is done (one move per 0.05 s) and the search has begun.
    void RunToSearch() {
        ASSERT_TRUE(engine().RunUntil([this] { return m->bStartSearch; }, 30.0));
    }
    cell* Cell(int x, int y) { return creator->CellAt(x, y); }
    int VisitedCount() {
        int n = 0;
        for (int x = 0; x < creator->cellsX; ++x)
            for (int y = 0; y < creator->cellsY; ++y) n += Cell(x, y)->isVisited() ? 1 : 0;
        return n;
    }
    // Open neighbours of a cell by its wall bits: N (x, y-1), E (x-1, y), S (x, y+1), W (x+1, y).
    std::vector<std::pair<int, int>> Open(int x, int y) {
        std::vector<std::pair<int, int>> out;
        cell* c = Cell(x, y);
        if (!c->hasNorthWall() && y > 0) out.emplace_back(x, y - 1);
        if (!c->hasEastWall() && x > 0) out.emplace_back(x - 1, y);
        if (!c->hasSouthWall() && y < creator->cellsY - 1) out.emplace_back(x, y + 1);
        if (!c->hasWestWall() && x < creator->cellsX - 1) out.emplace_back(x + 1, y);
        return out;
    }
    // The cells from one cell to another through open passages (empty when there is no way).
    std::vector<std::pair<int, int>> Path(std::pair<int, int> to, std::pair<int, int> start = {0, 0}) {
        std::map<std::pair<int, int>, std::pair<int, int>> from;
        std::queue<std::pair<int, int>> q;
        q.push(start);
        from[start] = {-1, -1};
        while (!q.empty()) {
            auto c = q.front();
            q.pop();
            for (auto n : Open(c.first, c.second))
                if (!from.count(n)) {
                    from[n] = c;
                    q.push(n);
                }
        }
        std::vector<std::pair<int, int>> path;
        if (!from.count(to)) return path;
        for (auto c = to; c.first >= 0; c = from[c]) path.insert(path.begin(), c);
        return path;
    }
    // Walks the runner with its character controller to a world point, a little each frame.
    void WalkTo(Vector3 target) {
        auto* cc = runner->GetComponent<platform::CharacterController>();
        for (int guard = 0; guard < 400; ++guard) {
            Vector3 d = target - runner->transform().position();
            d.y = 0;
            float len = glm::length(d);
            if (len < 0.05f) return;
            cc->Move(d / len * std::min(len, 0.25f));
            RunFrames(1);
        }
    }

    MazeSceneManager* m = nullptr;
    MazeCreator* creator = nullptr;
    GameObject* runner = nullptr;
};

TEST_F(MazeTest, SceneSetUpLeavesTheSearchClosed) {
    EXPECT_EQ(m->trainName, "VO-SpacePerception");
    ASSERT_TRUE(m->mapTimeText);
    EXPECT_EQ(m->items.size(), 8u);
    EXPECT_TRUE(runner->GetComponent<MouseLookController>()->disabled);
    EXPECT_FALSE(m->bStartSearch);
    EXPECT_FALSE(Shown("Touchpad"));
    EXPECT_TRUE(Shown("MapCamera"));
    EXPECT_FALSE(creator->isMazeCreated);
}

TEST_F(MazeTest, WalkCarvesOneMoveEveryFiftiethOfASecondIntoASpanningTree) {
    Start();
    ASSERT_TRUE(creator->isMazeCreated);
    EXPECT_EQ(Obj("Cell(Clone)3_5")->transform().position(), Vector3(48, 0, 80));
    EXPECT_EQ(VisitedCount(), 2);  // the first carve runs at once
    engine().RunFor(0.05);
    EXPECT_EQ(VisitedCount(), 3);
    engine().RunFor(0.05);
    EXPECT_EQ(VisitedCount(), 4);
    ASSERT_TRUE(engine().RunUntil([this] { return creator->allCellsVisited(); }, 20.0));
    EXPECT_FALSE(m->bStartSearch);
    engine().RunFor(0.06);  // the routine sees it after its next wait and ends
    EXPECT_FALSE(creator->IsCoroutineRunning("MakingRoutine"));
    EXPECT_TRUE(m->IsCoroutineRunning("MazeCreated"));

    int openings = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            cell* c = Cell(x, y);
            openings += std::popcount(static_cast<unsigned>(15 - c->getWalls()));
            // The shown view is the one of the final mask, with exactly its walls.
            ASSERT_TRUE(c->currentView);
            EXPECT_EQ(c->currentView->name, "CellType" + std::to_string(c->getWalls()) + "(Clone)");
            EXPECT_EQ(c->currentView->layer, cell::kViewLayer);
            EXPECT_EQ(c->gameObject()->childCount(), 1);
            EXPECT_EQ(c->currentView->childCount(), std::popcount(static_cast<unsigned>(c->getWalls())));
        }
    EXPECT_EQ(openings / 2, 80);
    std::set<std::pair<int, int>> reached;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (!Path({x, y}).empty()) reached.insert({x, y});
    EXPECT_EQ(reached.size(), 81u);
    // The walls stand where the masks say: from each cell's middle, at the runner's height,
    // a ray meets a wall within half a cell exactly where a bit is set.
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            Vector3 mid(16.0f * x, -1.5f, 16.0f * y);
            cell* c = Cell(x, y);
            struct Dir {
                int bit;
                Vector3 d;
            };
            for (Dir d : {Dir{1, {0, 0, -1}}, Dir{2, {-1, 0, 0}}, Dir{4, {0, 0, 1}}, Dir{8, {1, 0, 0}}}) {
                platform::RaycastHit hit;
                bool wall = platform::Physics::Raycast(platform::Ray(mid, d.d), hit, 8.0f);
                EXPECT_EQ(wall, (c->getWalls() & d.bit) != 0) << x << "," << y << " bit " << d.bit;
            }
        }
}

TEST_F(MazeTest, CandidatesComeInTheOrderEWSNAndTheGridEdgesOfferNone) {
    Start();
    creator->StopCoroutine("MakingRoutine");
    // Only the neighbours (x - 1, y) and (x, y + 1) of (3, 3) are whole: the text is "ES".
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) Cell(x, y)->cellWalls = 0;
    for (auto [x, y] : {std::pair{3, 3}, std::pair{2, 3}, std::pair{3, 4}}) Cell(x, y)->cellWalls = 15;
    int seedFor1 = 0;
    for (int s = 1; s < 100; ++s) {
        platform::Random::InitState(s);
        if (platform::Random::Range(0, 2) == 1) {
            seedFor1 = s;
            break;
        }
    }
    ASSERT_GT(seedFor1, 0);
    creator->activeCell = {3, 3};
    platform::Random::InitState(seedFor1);
    ASSERT_TRUE(creator->VisitOneCell());
    EXPECT_EQ(creator->activeCell, platform::Vector2(3, 4));  // index 1: S
    EXPECT_EQ(Cell(3, 3)->getWalls(), 15 - 4);
    EXPECT_EQ(Cell(3, 4)->getWalls(), 15 - 1);
    EXPECT_EQ(Cell(2, 3)->getWalls(), 15);
    EXPECT_TRUE(Cell(3, 4)->isVisited());
    // In the corner (0, 0) with every neighbour whole, only W and S are offered.
    for (int s = 1; s <= 20; ++s) {
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) Cell(x, y)->cellWalls = 15;
        creator->activeCell = {0, 0};
        platform::Random::InitState(s);
        creator->VisitOneCell();
        platform::Vector2 next = creator->activeCell;
        EXPECT_TRUE(next == platform::Vector2(1, 0) || next == platform::Vector2(0, 1)) << s;
        EXPECT_EQ(Cell(0, 0)->hasNorthWall(), 1);
        EXPECT_EQ(Cell(0, 0)->hasEastWall(), 2);
    }
}

TEST_F(MazeTest, OneCellGridEndsItsWalk) {
    creator->cellsX = creator->cellsY = 1;
    creator->StartBuild();
    RunFrames(5);
    EXPECT_TRUE(creator->allCellsVisited());
    EXPECT_TRUE(m->IsCoroutineRunning("MazeCreated"));
    EXPECT_EQ(creator->VisitOneCell(), false);
}

TEST_F(MazeTest, ItemsLieOnePerBlockOnCellCentresBelowTheBase) {
    Start();
    std::set<std::pair<int, int>> cellsUsed;
    const int blocks[8][2] = {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
    for (int i = 0; i < 8; ++i) {
        GameObject* item = m->items[static_cast<std::size_t>(i)].get();
        ASSERT_NE(item, nullptr);
        Vector3 p = item->transform().position();
        EXPECT_FLOAT_EQ(p.y, -1.5f);
        int cx = static_cast<int>(p.x / 16), cz = static_cast<int>(p.z / 16);
        EXPECT_FLOAT_EQ(p.x, 16.0f * cx);
        EXPECT_FLOAT_EQ(p.z, 16.0f * cz);
        EXPECT_EQ(cx / 3, blocks[i][0]) << i;
        EXPECT_EQ(cz / 3, blocks[i][1]) << i;
        EXPECT_TRUE(cellsUsed.insert({cx, cz}).second);
        EXPECT_EQ(item->GetComponent<MazeItemController>()->mazeManager.get(), m);
    }
}

TEST_F(MazeTest, SearchOpensFiveSecondsAfterTheMazeIsComplete) {
    Start();
    ASSERT_TRUE(engine().RunUntil([this] { return creator->allCellsVisited(); }, 20.0));
    engine().RunFor(4.9);
    EXPECT_FALSE(m->bStartSearch);
    EXPECT_TRUE(Shown("MapCamera"));
    engine().RunFor(0.2);
    EXPECT_TRUE(m->bStartSearch);
    EXPECT_TRUE(Shown("Touchpad"));
    EXPECT_FALSE(Shown("MapCamera"));
    EXPECT_TRUE(Shown("FirstPersonCam"));
    EXPECT_FALSE(runner->GetComponent<MouseLookController>()->disabled);
}

TEST_F(MazeTest, MapTimeIsEarnedEachSecondByLevel) {
    Start();
    for (double level : {5.0, 5.0, 1.0, 0.0, 2.0}) {
        band->curScore = level;
        engine().RunFor(1.0);
    }
    EXPECT_NEAR(m->fMapTime, 0.67f, 1e-6f);
    EXPECT_EQ(TextOf("MapTimeText"), "0.67");
    struct Case {
        double level;
        float added;
    };
    for (Case c : {Case{4.5, 0.3f}, Case{4, 0.2f}, Case{3.5, 0.2f}, Case{3, 0.1f}, Case{2, 0.05f}, Case{1.5, 0.05f},
                   Case{1, 0.02f}, Case{0.9, 0}, Case{0, 0}})
        EXPECT_FLOAT_EQ(MazeSceneManager::MapTimeFor(c.level), c.added) << c.level;
}

TEST_F(MazeTest, MapCostsAnOpeningChargeAndASecondPerSecond) {
    m->bStartSearch = true;
    m->fMapTime = 0.45f;
    auto* button = Obj("MapButton")->GetComponent<platform::HoldButton>();
    Obj("Touchpad")->SetActive(true);
    ASSERT_TRUE(button->Press());
    EXPECT_NEAR(m->fMapTime, 0.35f, 1e-6f);
    EXPECT_TRUE(Shown("MapCamera"));
    EXPECT_FALSE(Shown("FirstPersonCam"));
    // A second request while shown charges nothing and starts no second countdown.
    m->TouchShowMap();
    EXPECT_NEAR(m->fMapTime, 0.35f, 1e-6f);
    for (float left : {0.25f, 0.15f, 0.05f}) {
        engine().RunFor(0.1);
        EXPECT_NEAR(m->fMapTime, left, 1e-5f);
        EXPECT_TRUE(Shown("MapCamera"));
    }
    engine().RunFor(0.1);
    EXPECT_EQ(m->fMapTime, 0.0f);
    EXPECT_FALSE(m->bShowMap);
    EXPECT_FALSE(Shown("MapCamera"));
    EXPECT_TRUE(Shown("FirstPersonCam"));
    EXPECT_EQ(TextOf("MapTimeText"), "0.00");
    // Released after it closed by itself: stays closed.
    button->Release();
    EXPECT_FALSE(Shown("MapCamera"));
}

TEST_F(MazeTest, MapNeedsFourTenthsAndTheSearch) {
    m->fMapTime = 0.39f;
    // Before the search neither the key nor the button does anything.
    platform::GameControls::PressKey(platform::GameKey::Space);
    RunFrames(1);
    m->TouchShowMap();
    EXPECT_FALSE(m->bShowMap);
    EXPECT_NEAR(m->fMapTime, 0.39f, 1e-6f);
    m->bStartSearch = true;
    Obj("MapCamera")->SetActive(false);
    Obj("FirstPersonCam")->SetActive(true);
    m->TouchShowMap();
    EXPECT_FALSE(m->bShowMap);
    EXPECT_NEAR(m->fMapTime, 0.39f, 1e-6f);
    EXPECT_TRUE(Shown("FirstPersonCam"));
    // Space toggles: open with enough time, close with the next press.
    m->fMapTime = 1.0f;
    platform::GameControls::PressKey(platform::GameKey::Space);
    RunFrames(1);
    EXPECT_TRUE(m->bShowMap);
    EXPECT_TRUE(Shown("MapCamera"));
    platform::GameControls::PressKey(platform::GameKey::Space);
    RunFrames(1);
    EXPECT_FALSE(m->bShowMap);
    EXPECT_TRUE(Shown("FirstPersonCam"));
    EXPECT_NEAR(m->fMapTime, 0.9f, 1e-5f);
}

TEST_F(MazeTest, RunnerMovesByPadAndKeysTurnsWhileMovingAndWallsHoldIt) {
    Start();
    RunToSearch();
    auto* pad = platform::TouchAxis::Find("DPad");
    ASSERT_NE(pad, nullptr);
    Vector3 start = runner->transform().position();
    pad->Hold({0, 1});
    engine().RunFor(0.5);
    pad->Release();
    Vector3 moved = runner->transform().position() - start;
    // 8 units a second along its forward (+Z), unless a wall of cell (0, 0) stops it.
    float expect = Cell(0, 0)->hasSouthWall() ? 8 - 0.25f - 0.5f : 4.0f;
    EXPECT_NEAR(moved.z, std::min(4.0f, expect), 0.15f);
    EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
    // Sideways alone moves without turning; with ahead it also turns by h degrees a frame.
    runner->transform().localPosition = start;
    platform::GameControls::SetAxis("Horizontal", 1);
    RunFrames(10);
    EXPECT_NEAR(runner->transform().eulerAngles().y, 0.0f, 1e-3f);
    platform::GameControls::SetAxis("Vertical", 0.5f);
    RunFrames(10);
    EXPECT_NEAR(runner->transform().eulerAngles().y, 10.0f, 1e-2f);
    platform::GameControls::SetAxis("Horizontal", 0);
    platform::GameControls::SetAxis("Vertical", 0);
    // Shift doubles the speed: pushing into the west side wall of the first cell, it stays in.
    runner->transform().localPosition = start;
    runner->transform().localRotation = platform::math::Euler(0, 90, 0);  // facing +X (W)
    platform::GameControls::SetKey(platform::GameKey::LeftShift, true);
    pad->Hold({0, 1});
    engine().RunFor(1.0);
    pad->Release();
    float x = runner->transform().position().x;
    if (Cell(0, 0)->hasWestWall())
        EXPECT_NEAR(x, 8 - 0.25f - 0.5f, 1e-2f);
    else
        EXPECT_GT(x, 15.0f);
}

TEST_F(MazeTest, ViewControlTurnsByTheJoystickAndEscapeSwitchesIt) {
    Start();
    RunToSearch();
    auto* stick = platform::TouchAxis::Find("Joystick0");
    auto* look = runner->GetComponent<MouseLookController>();
    stick->Hold({0.2f, 0});
    RunFrames(1);
    EXPECT_NEAR(runner->transform().eulerAngles().y, 3.0f, 1e-3f);  // 0.2 x 15 degrees a frame
    platform::GameControls::PressKey(platform::GameKey::Escape);
    RunFrames(1);
    EXPECT_TRUE(look->disabled);
    float yaw = runner->transform().eulerAngles().y;
    RunFrames(3);
    EXPECT_NEAR(runner->transform().eulerAngles().y, yaw, 1e-4f);
    // Pitch by the mouse, within its limits.
    look->axes = RotationAxes::MouseY;
    look->SetEnable(true);
    platform::GameControls::SetAxis("Mouse Y", 1);
    RunFrames(10);
    EXPECT_FLOAT_EQ(look->rotationY, 60.0f);
    EXPECT_NEAR(runner->transform().localEulerAngles().x, 300.0f, 1e-2f);
}

TEST_F(MazeTest, WalkingThePassagesCollectsEveryItemAndEndsTheTrainingAt400) {
    Start();
    RunToSearch();
    std::vector<platform::Ref<GameObject>> items = m->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;  // taken on the way to an earlier one
        Vector3 p = items[i]->transform().position();
        std::pair<int, int> here{static_cast<int>(std::lround(runner->transform().position().x / 16)),
                                 static_cast<int>(std::lround(runner->transform().position().z / 16))};
        auto path = Path({static_cast<int>(p.x / 16), static_cast<int>(p.z / 16)}, here);
        ASSERT_FALSE(path.empty());
        for (auto c : path) WalkTo({16.0f * c.first, -1.5f, 16.0f * c.second});
        RunFor(0.1);
        EXPECT_FALSE(items[i]) << "item " << i;
    }
    EXPECT_EQ(m->hitItemCnt, 8);
    EXPECT_EQ(BasicSceneManager::gameScore, 400);
    EXPECT_EQ(TextOf("CurScoreText"), "400");
    EXPECT_NE(m->trainPhase(), TrainSceneManager::TrainPhase::Running);
    EXPECT_EQ(info->gameScoreStr, "400");
    int hits = 0;
    for (auto& n : m->audioSource->played) hits += n == "ItemHit" ? 1 : 0;
    EXPECT_EQ(hits, 8);
}

}  // namespace
