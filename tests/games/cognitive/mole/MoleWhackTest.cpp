// Whack-a-mole on the virtual clock: set-up, rises in batches after the start, strikes by a ray
// from the camera through the tapped screen point, the hammer's speed by score, points by item,
// and the strikes that do nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "games/cognitive/mole/MoleFixture.h"

using platform::GameObject;
using Item = MoleController::ItemType;

namespace {

class MoleWhackTest : public MoleFixture {
protected:
    void Open() {
        m = OpenScene<WackaMoleSceneManager>(WackaMoleSceneAsset::kBuildIndex);
        ASSERT_NE(m, nullptr);
    }
    void Start() {
        ASSERT_TRUE(Press("StartButton"));
        ASSERT_TRUE(BasicObject::bTraining);
    }
    // Holds every mole of the field down: the test raises its own.
    void StopRandomMoles() { m->StopCoroutine("StartMoles"); }
    // Raises the mole of a hole with chosen items and runs until it is fully up.
    MoleController* Raise(int hole, bool bomb, bool gift) {
        MoleController* mole = m->moles[static_cast<std::size_t>(hole)].get();
        mole->StartPopupRoutine(1.0f, false);
        mole->bombItem->SetActive(bomb);
        mole->giftItem->SetActive(gift);
        engine().RunUntil([mole] { return mole->isHittable(); }, 1);
        return mole;
    }

    WackaMoleSceneManager* m = nullptr;
};

TEST_F(MoleWhackTest, SetUpNamesTheTrainingAndPutsTheFieldAtRest) {
    BasicObject::bestScores = {11, 22, 33, 44, 55};
    Open();
    EXPECT_EQ(m->trainName, "VO-MoleClassic");
    EXPECT_EQ(m->molesCnt, 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(m->moles[static_cast<std::size_t>(i)]->moleNum, i);
    EXPECT_FALSE(m->hammerContainer->activeSelf());
    ASSERT_NE(m->hammer.get(), nullptr);
    EXPECT_EQ(platform::Camera::main()->transform().localPosition, platform::Vector3(6.5f, 19.2f, -13.0f));
    EXPECT_EQ(TextOf("BestScoreText"), "44");  // entry 3: build index 9 - 6
    EXPECT_EQ(m->ynGame, "y");
    MoleController* mole = m->moles[0].get();
    EXPECT_FLOAT_EQ(mole->popPos.y, -0.23f);
    EXPECT_FLOAT_EQ(mole->initPos.y, WackaMoleSceneAsset::kMoleRestY);

    // Nothing rises and no tap swings before the start.
    RunFor(5);
    for (auto& r : m->moles) EXPECT_FALSE(r->isPopupped());
    Tap(3);
    EXPECT_FALSE(m->hammerContainer->activeSelf());
    EXPECT_EQ(Played(m, "HammerSwing"), 0);
}

TEST_F(MoleWhackTest, MolesRiseInBatchesOfOneToThreeAmongTheHolesThatAreDown) {
    Open();
    Start();
    std::set<int> rose;
    std::vector<bool> wasOut(10, false);
    std::vector<double> batchTimes;
    int maxOut = 0;
    for (int f = 0; f < 60 * 30; ++f) {
        RunFrames(1);
        int risen = 0, out = 0;
        for (int i = 0; i < 10; ++i) {
            const bool isOut = m->moles[static_cast<std::size_t>(i)]->isPopupped();
            if (isOut && !wasOut[static_cast<std::size_t>(i)]) {
                ++risen;
                rose.insert(i);
            }
            if (isOut) ++out;
            wasOut[static_cast<std::size_t>(i)] = isOut;
        }
        maxOut = std::max(maxOut, out);
        if (risen > 0) {
            EXPECT_LE(risen, 3);
            batchTimes.push_back(platform::Time::time());
        }
    }
    EXPECT_EQ(rose.size(), 10u);  // every hole is drawn within half a minute
    EXPECT_GE(maxOut, 2);
    ASSERT_GE(batchTimes.size(), 10u);
    // The first batch 0.8 s or 1.6 s after the start, then one batch every 0.8 s or 1.6 s.
    for (std::size_t i = 1; i < batchTimes.size(); ++i) {
        const double gap = batchTimes[i] - batchTimes[i - 1];
        EXPECT_TRUE(std::abs(gap - 0.8) < 0.02 || std::abs(gap - 1.6) < 0.02) << gap;
    }
}

TEST_F(MoleWhackTest, ARayThroughEachHoleSwingsTheHammerOverThatHole) {
    band->curScore = 4.5;
    Open();
    Start();
    StopRandomMoles();
    for (int hole = 0; hole < 10; ++hole) {
        SCOPED_TRACE(hole);
        Tap(hole);
        ASSERT_TRUE(m->hammer->isHammering());
        EXPECT_EQ(m->curHitMoleNum, hole);
        EXPECT_TRUE(m->hammerContainer->activeSelf());
        EXPECT_EQ(m->hammerContainer->transform().localPosition, WackaMoleSceneManager::HammerPosition(hole));
        FinishSwing(m);
        EXPECT_FALSE(m->hammerContainer->activeSelf());
    }
    EXPECT_EQ(Played(m, "HammerSwing"), 10);
    EXPECT_EQ(Played(m, "MoleHit"), 0);  // no mole was up
    EXPECT_EQ(BasicSceneManager::gameScore, 0);
    // The raised mole is struck as well as its rim.
    MoleController* mole = Raise(6, false, false);
    platform::Camera* cam = platform::Camera::main();
    const platform::Vector3 top = mole->transform().position() + platform::Vector3(0, 0.8f, 0);
    const platform::Vector3 p = cam->WorldToScreenPoint(top);
    platform::PointerEvents::Click({p.x, p.y});
    RunFrames(1);
    EXPECT_EQ(m->curHitMoleNum, 6);
    FinishSwing(m);
    EXPECT_EQ(BasicSceneManager::gameScore, 5);
    // A tap beside the field hits nothing.
    platform::PointerEvents::Click({5, 5});
    RunFrames(1);
    EXPECT_FALSE(m->hammer->isHammering());
}

TEST_F(MoleWhackTest, OnlyGateAndMoleNamesWithAHoleNumberCount) {
    const std::pair<const char*, int> names[] = {{"Gate_0", 0}, {"Mole_9", 9}, {"Mole_4_Body", 4}, {"Mole_", -1},
                                                 {"Mole_x", -1}, {"Mole_3a", -1}, {"Hole_3", -1}, {"Mole3", -1},
                                                 {"Gate_-1", -1}, {"Gate_12", 12}};
    for (auto [name, hole] : names) EXPECT_EQ(WackaMoleSceneManager::HoleOfName(name), hole) << name;
    // A struck object that names a hole the scene lacks swings nothing.
    Open();
    Start();
    StopRandomMoles();
    platform::LogCapture log;
    Obj("Gate_2")->name = "Gate_12";
    Tap(2);
    EXPECT_FALSE(m->hammer->isHammering());
    EXPECT_TRUE(log.Contains("'Gate_12' names no hole"));
}

TEST_F(MoleWhackTest, HammerSpeedFollowsTheScoreWithInclusiveBounds) {
    const std::pair<double, float> table[] = {{-1, 0.5f}, {0, 0.5f}, {1.0, 0.5f}, {1.01, 0.8f}, {2.0, 0.8f},
                                              {2.5, 1.0f}, {3.0, 1.0f}, {4.0, 1.2f}, {4.5, 1.4f}, {9, 1.4f}};
    for (auto [pow, speed] : table) EXPECT_FLOAT_EQ(HammerController::HammerSpeed(pow), speed) << pow;

    // In the scene: the score of the latest second at the tap.
    band->curScore = 2.0;
    Open();
    Start();
    StopRandomMoles();
    RunFor(1.0);
    Tap(0);
    EXPECT_FLOAT_EQ(SwingSpeed(m), 0.8f);
    // The swing ends 0.5 s / 0.8 after the tap.
    RunFor(0.5 / 0.8 - 0.05);
    EXPECT_TRUE(m->hammer->isHammering());
    RunFor(0.1);
    EXPECT_FALSE(m->hammer->isHammering());
}

TEST_F(MoleWhackTest, BandLessTheHammerSwingsAtHalfSpeed) {
    BasicObject::bTesting = true;
    band->curScore = 5;  // never read
    Open();
    Start();
    StopRandomMoles();
    RunFor(2.0);
    Tap(4);
    EXPECT_FLOAT_EQ(SwingSpeed(m), 0.5f);
}

TEST_F(MoleWhackTest, PointsByWhatTheStruckMoleCarried) {
    band->curScore = 4.5;
    Open();
    Start();
    StopRandomMoles();
    platform::Vector3 rest = platform::Camera::main()->transform().localPosition;

    Raise(1, false, false);
    Tap(1);
    float topY = rest.y;
    while (m->hammer->isHammering()) {
        RunFrames(1);
        topY = std::max(topY, platform::Camera::main()->transform().localPosition.y);
    }
    EXPECT_NEAR(topY, 19.4f, 0.02);  // the strike shakes the camera up to camPosDown
    EXPECT_EQ(BasicSceneManager::gameScore, 5);
    EXPECT_EQ(TextOf("CurScoreText"), "5");
    EXPECT_EQ(Played(m, "MoleHit"), 1);
    RunFor(0.2);
    EXPECT_LT(glm::distance(platform::Camera::main()->transform().localPosition, rest), 1e-4f);  // shaken and back

    // A gift struck twice while raised: 10, then plain.
    MoleController* gift = Raise(2, false, true);
    Tap(2);
    FinishSwing(m);
    EXPECT_EQ(BasicSceneManager::gameScore, 15);
    EXPECT_FALSE(gift->giftItem->activeSelf());
    EXPECT_EQ(gift->audioSrc->played.back(), "GiftHit");
    ASSERT_TRUE(gift->isHittable());
    Tap(2);
    FinishSwing(m);
    EXPECT_EQ(BasicSceneManager::gameScore, 20);

    // A bomb takes 10, never below 0.
    BasicSceneManager::gameScore = 0;
    MoleController* bomb = Raise(3, true, false);
    Tap(3);
    FinishSwing(m);
    EXPECT_EQ(BasicSceneManager::gameScore, 0);
    EXPECT_EQ(TextOf("CurScoreText"), "0");
    EXPECT_EQ(bomb->audioSrc->played.back(), "Explode");
    // The effects are copies under the effect space, at the mole.
    GameObject* space = Obj("EffectSpace");
    ASSERT_EQ(space->childCount(), 4);
    EXPECT_EQ(space->GetChild(0)->name, "CheckFx(Clone)");
    EXPECT_NEAR(space->GetChild(0)->transform().localPosition.y, -0.23f + 2.0f, 1e-4);
    EXPECT_EQ(space->GetChild(1)->name, "GiftFx(Clone)");
    EXPECT_EQ(space->GetChild(3)->name, "ExplosionFx(Clone)");
    EXPECT_TRUE(space->GetChild(3)->activeSelf());
}

TEST_F(MoleWhackTest, AStrikeOnAMoleNotFullyUpSwingsButScoresNothing) {
    band->curScore = 4.5;
    Open();
    Start();
    StopRandomMoles();
    RunFor(1.0);  // a tick: the hammer swings at 1.4, the strike lands 0.18 s after the tap
    MoleController* mole = Raise(5, false, true);
    engine().RunUntil([mole] { return !mole->isHittable(); }, 2);
    ASSERT_TRUE(mole->isPopupped());  // sinking
    Tap(5);
    FinishSwing(m);
    EXPECT_EQ(Played(m, "HammerSwing"), 1);
    EXPECT_EQ(Played(m, "MoleHit"), 0);
    EXPECT_EQ(BasicSceneManager::gameScore, 0);
    EXPECT_TRUE(mole->giftItem->activeSelf());  // not taken
}

TEST_F(MoleWhackTest, NoStrikeWhileTheHammerSwingsAPopupShowsOrAfterTheEnd) {
    band->curScore = 1.0;
    Open();
    Start();
    StopRandomMoles();
    Tap(0);
    ASSERT_TRUE(m->hammer->isHammering());
    Tap(1);  // mid-swing
    EXPECT_EQ(m->curHitMoleNum, 0);
    EXPECT_EQ(Played(m, "HammerSwing"), 1);
    FinishSwing(m);

    ASSERT_TRUE(Press("PauseButton"));
    Tap(1);
    EXPECT_FALSE(m->hammer->isHammering());
    EXPECT_EQ(Played(m, "HammerSwing"), 1);
    ASSERT_TRUE(PressIn("PausePopupTraining", "ContinueButton"));
    Tap(1);
    EXPECT_TRUE(m->hammer->isHammering());
    FinishSwing(m);

    // A swing under way when the training ends scores nothing once the result is fixed.
    Raise(7, false, false);
    Tap(7);
    ASSERT_TRUE(Press("PauseButton"));
    ASSERT_TRUE(PressIn("PausePopupTraining", "StopButton"));
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Ended);
    FinishSwing(m);
    EXPECT_EQ(BasicSceneManager::gameScore, 0);
    EXPECT_EQ(info->gameScoreStr, "0");
    RunFor(0.6);
    EXPECT_FALSE(BasicObject::bTraining);
    Tap(2);
    EXPECT_FALSE(m->hammer->isHammering());
    EXPECT_EQ(Played(m, "HammerSwing"), 3);
}

}  // namespace
