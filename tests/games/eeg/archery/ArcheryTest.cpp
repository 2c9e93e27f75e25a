// The archery game on the virtual clock with a fake band: the shot and its steps, whole quivers
// with and without band, the path and bonus tables, and the end of the training.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "games/eeg/archery/ArcherController.h"
#include "games/eeg/archery/ArcherySceneManager.h"
#include "games/eeg/archery/ArrowController.h"
#include "games/eeg/archery/CameraDollyController.h"
#include "platform/engine/Random.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "scenes/ArcherySceneAsset.h"
#include "session/SessionFixture.h"

using platform::GameObject;

namespace {

class ArcheryTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        platform::Random::InitState(2024);
        engine().RegisterScene(ArcherySceneAsset::kBuildIndex, ArcherySceneAsset::kName, &ArcherySceneAsset::Build);
    }
    void Open() {
        platform::Time::SetTimeScale(1);  // a popup of the last case may have held the clock
        engine().LoadSceneNow(ArcherySceneAsset::kBuildIndex);
        RunFrames(1);
        m = GameObject::FindObjectOfType<ArcherySceneManager>();
        ASSERT_NE(m, nullptr);
        archer = m->archer.get();
        ASSERT_NE(archer, nullptr);
    }
    bool Ready() const { return archer->shootButton->interactable; }
    // Shoots and runs until the archer is ready again, the bonus popup opens or the training
    // has ended.
    void ShootAndWait() {
        ASSERT_TRUE(Press("ShootButton"));
        ASSERT_FALSE(Ready());
        engine().RunUntil([&] { return Ready() || Shown("BonusPopup") || m->trainPhase() != TrainSceneManager::TrainPhase::Running; }, 20);
    }
    int Played(const std::string& clip) const {
        auto& p = archer->audioSource->played;
        return static_cast<int>(std::count(p.begin(), p.end(), clip));
    }

    ArcherySceneManager* m = nullptr;
    ArcherController* archer = nullptr;
};

TEST_F(ArcheryTest, SetUpStandsTheArcherWithAnArrowOnTheBow) {
    Open();
    EXPECT_EQ(m->trainName, "VEK-Archery");
    EXPECT_FALSE(Shown("ShootButton"));
    EXPECT_FALSE(Shown("LevelText"));
    EXPECT_FALSE(Shown("ScoreTxtUI"));
    EXPECT_FALSE(Shown("PathText"));
    ASSERT_NE(archer->curArrow.get(), nullptr);
    EXPECT_EQ(archer->curArrow->parent(), archer->bow.get());
    EXPECT_EQ(archer->archerySceneManager.get(), m);
    // The archer bobs by 0.004 over 1.2 s.
    float top = -1, bottomAfterTop = 1;
    for (int f = 0; f < 150; ++f) {
        RunFrames(1);
        const float y = archer->transform().position().y - archer->initialYPos;
        if (f < 75) top = std::max(top, y);
        else bottomAfterTop = std::min(bottomAfterTop, y);
    }
    EXPECT_NEAR(top, 0.004f, 1e-6);
    EXPECT_NEAR(bottomAfterTop, 0.0f, 1e-6);

    ASSERT_TRUE(Press("StartButton"));
    EXPECT_TRUE(Shown("ShootButton"));
    EXPECT_EQ(archer->iCurArrowCnt, 30);
    EXPECT_EQ(TextOf("ArrowCntText"), "30");
}

TEST_F(ArcheryTest, OneShotFromTheBowToTheTargetAndBack) {
    band->curScore = 3.5;  // paths 0 to 9
    Open();
    ASSERT_TRUE(Press("StartButton"));
    RunFor(1.0);  // a tick: the score of the latest second
    GameObject* arrow = archer->curArrow.get();
    platform::Ref<GameObject> arrowRef = arrow;
    auto* flight = arrow->GetComponent<ArrowController>();
    auto* dolly = archer->mainCam->GetComponent<CameraDollyController>();

    ASSERT_TRUE(Press("ShootButton"));
    EXPECT_GE(archer->curPathNum, 0);
    EXPECT_LE(archer->curPathNum, 9);
    EXPECT_EQ(TextOf("ArrowCntText"), "29");
    EXPECT_EQ(archer->animator->History().back(), "ToShoot");
    EXPECT_FALSE(Press("ShootButton"));  // no second shot while this one is on its way
    EXPECT_EQ(archer->iCurArrowCnt, 29);
    EXPECT_EQ(arrow->parent(), archer->bow.get());  // on the bow until the launch event

    RunFor(ArcherySceneAsset::kArrowLaunchedAt + 0.001);
    EXPECT_EQ(arrow->parent(), archer->objectsTransform.get());
    EXPECT_TRUE(flight->bOnGoing);
    EXPECT_EQ(Played("ShootArrow"), 1);
    RunFor(0.1);
    EXPECT_TRUE(dolly->bFollowing);
    EXPECT_FLOAT_EQ(archer->arrowMeshRenderer->GetBlendShapeWeight(0), 100.0f);  // the string pulled back
    RunFor(0.35);
    EXPECT_FLOAT_EQ(archer->arrowMeshRenderer->GetBlendShapeWeight(0), 0.0f);  // the shot complete

    engine().RunUntil([&] { return !flight->bOnGoing; }, 5);
    const int points = ArcherController::PathPoints(archer->curPathNum);
    EXPECT_EQ(Played("ArrowHit"), 1);
    EXPECT_EQ(archer->addScore, points);
    EXPECT_EQ(BasicSceneManager::gameScore, points);
    EXPECT_EQ(m->iBonusScore, points);
    EXPECT_EQ(TextOf("CurScoreText"), std::to_string(points));
    EXPECT_TRUE(Shown("ScoreTxtUI"));
    EXPECT_EQ(TextOf("ScoreTxtUI"), "+" + std::to_string(points));
    EXPECT_EQ(archer->_HitFX_1->playCount, 1);  // 8 and 10 are above 6
    EXPECT_EQ(archer->_HitFX_2->playCount, points == 10 ? 1 : 0);
    EXPECT_FALSE(Ready());

    RunFor(1.5);
    EXPECT_TRUE(Ready());
    EXPECT_FALSE(Shown("ScoreTxtUI"));
    EXPECT_FALSE(arrowRef);  // the landed arrow is gone
    ASSERT_NE(archer->curArrow.get(), nullptr);
    EXPECT_EQ(archer->curArrow->parent(), archer->bow.get());
    EXPECT_FALSE(dolly->bFollowing);
    EXPECT_EQ(archer->mainCam->transform().position(), archer->defaultCameraPosition);
}

TEST_F(ArcheryTest, ThirtyTopShotsMakeThreeHundredPointsAndEarnThirtyBonusArrows) {
    band->curScore = 5;
    Open();
    ASSERT_TRUE(Press("StartButton"));
    RunFor(1.0);
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        ShootAndWait();
        EXPECT_EQ(archer->curPathNum, 0);
    }
    EXPECT_EQ(BasicSceneManager::gameScore, 300);
    EXPECT_EQ(m->iBonusScore, 300);
    EXPECT_EQ(archer->_HitFX_2->playCount, 29);  // the last arrow's label waits for the bonus
    ASSERT_TRUE(Shown("BonusPopup"));
    EXPECT_EQ(TextOf("BonusText"), "+ 30");
    EXPECT_DOUBLE_EQ(Scale(), 0.001);  // the training waits for the player
    const int left = m->iTrainSec;
    RunFor(5);
    EXPECT_EQ(m->iTrainSec, left);

    ASSERT_TRUE(PressIn("BonusPopup", "BonusConfirmButton"));
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
    EXPECT_EQ(m->iBonusScore, 0);
    EXPECT_EQ(TextOf("ArrowCntText"), "30");
    EXPECT_EQ(TextOf("ScoreTxtUI"), "+10");  // the last arrow's label once more
    RunFor(1.5);
    EXPECT_TRUE(Ready());
    ShootAndWait();
    EXPECT_EQ(BasicSceneManager::gameScore, 310);
    EXPECT_EQ(m->iBonusScore, 10);  // the tally since the confirmation
}

TEST_F(ArcheryTest, BandLessEveryArrowMissesAndTheTrainingEndsAfterTheLast) {
    BasicObject::bTesting = true;
    band->curScore = 5;  // never read
    Open();
    ASSERT_TRUE(Press("StartButton"));
    RunFor(1.0);
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        ShootAndWait();
        EXPECT_GE(archer->curPathNum, 30);
        EXPECT_EQ(archer->addScore, 0);
        if (i < 29) {
            EXPECT_EQ(TextOf("ScoreTxtUI"), "+0");
        }
    }
    EXPECT_EQ(Played("ArrowHit"), 30);  // a miss still sounds
    EXPECT_EQ(m->iBonusScore, 0);
    EXPECT_EQ(archer->_HitFX_1->playCount, 0);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Ended);
    EXPECT_FALSE(Shown("BonusPopup"));
    EXPECT_EQ(info->gameScoreStr, "0");
    RunFor(0.6);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Completed);
    EXPECT_FALSE(BasicObject::bTraining);
}

TEST_F(ArcheryTest, PathTableByTheScoreAtTheShot) {
    struct Case {
        double score;
        int lo, hi;
    };
    const Case cases[] = {{0.0, 30, 36}, {0.99, 30, 36}, {1.0, 10, 29}, {2.0, 10, 29}, {2.5, 1, 18},
                          {3.0, 1, 18},  {3.5, 0, 9},    {4.0, 0, 9},   {4.01, 0, 0},  {4.5, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        int lo = 100, hi = -1;
        for (int i = 0; i < 400; ++i) {
            const int p = ArcherController::DrawPathNum(c.score);
            lo = std::min(lo, p);
            hi = std::max(hi, p);
        }
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
    }
    const std::map<int, int> points = {{0, 10}, {1, 8}, {9, 8}, {10, 6}, {18, 6}, {19, 3}, {29, 3}, {30, 0}, {36, 0}};
    for (auto [path, pts] : points) EXPECT_EQ(ArcherController::PathPoints(path), pts) << path;
}

TEST_F(ArcheryTest, BonusCheckByTallyAndTimeLeft) {
    struct Case {
        int tally;
        int secondsLeft;
        int arrows;  // 0: the training ends
    };
    const Case cases[] = {{49, 100, 0}, {50, 100, 10}, {100, 100, 10}, {101, 100, 20},
                          {200, 100, 20}, {201, 100, 30}, {300, 5, 30}, {300, 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tally * 1000 + c.secondsLeft);
        Open();
        ASSERT_TRUE(Press("StartButton"));
        m->StopCoroutine("TrainRoutine");  // the clock stands where the case puts it
        m->iTrainSec = c.secondsLeft;
        m->iBonusScore = c.tally;
        archer->StartCoroutine(m->CheckBonus());
        RunFor(0.99);
        EXPECT_FALSE(Shown("BonusPopup"));
        EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Running);
        RunFor(0.02);
        if (c.arrows > 0) {
            EXPECT_TRUE(Shown("BonusPopup"));
            EXPECT_EQ(m->iBonusArrow, c.arrows);
            EXPECT_EQ(TextOf("BonusText"), "+ " + std::to_string(c.arrows));
            EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Running);
        } else {
            EXPECT_FALSE(Shown("BonusPopup"));
            EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Ended);
        }
    }
}

TEST_F(ArcheryTest, NoShotAndNoBonusOnceTheTrainingHasEnded) {
    band->curScore = 5;
    Open();
    ASSERT_TRUE(Press("StartButton"));
    RunFor(1.0);
    ShootAndWait();
    EXPECT_EQ(BasicSceneManager::gameScore, 10);

    ASSERT_TRUE(Press("PauseButton"));
    ASSERT_TRUE(PressIn("PausePopupTraining", "StopButton"));
    EXPECT_EQ(info->gameScoreStr, "10");
    EXPECT_TRUE(Shown("ShootButton"));
    Press("ShootButton");
    EXPECT_EQ(archer->iCurArrowCnt, 29);
    EXPECT_TRUE(Ready());
    RunFor(5);
    EXPECT_EQ(BasicSceneManager::gameScore, 10);  // the uploaded result stands

    // An arrow that lands after the end step scores nothing: the result was fixed and uploaded.
    {
        Open();
        ASSERT_TRUE(Press("StartButton"));
        RunFor(1.0);
        ShootAndWait();
        const double before = BasicSceneManager::gameScore;
        EXPECT_EQ(before, 10);
        engine().RunUntil([&] { return m->iTrainSec == 2; }, 300);
        RunFor(0.9);  // the clock shows two seconds left
        ASSERT_TRUE(Press("ShootButton"));
        auto* flight = archer->curArrow->GetComponent<ArrowController>();
        engine().RunUntil([&] { return flight->bOnGoing; }, 5);
        engine().RunUntil([&] { return !flight->bOnGoing; }, 5);
        ASSERT_NE(m->trainPhase(), TrainSceneManager::TrainPhase::Running);  // it landed after the end
        EXPECT_EQ(BasicSceneManager::gameScore, before);
        EXPECT_EQ(m->iBonusScore, 10);
        EXPECT_EQ(TextOf("CurScoreText"), "10");
        EXPECT_EQ(info->gameScoreStr, "10");
        EXPECT_EQ(archer->addScore, 0);
        RunFor(3);
        EXPECT_EQ(BasicSceneManager::gameScore, before);
    }

    // The last arrow lands after the stop: no bonus popup.
    m->iBonusScore = 300;
    m->iTrainSec = 100;
    archer->StartCoroutine(m->CheckBonus());
    RunFor(1.5);
    EXPECT_FALSE(Shown("BonusPopup"));
}

}  // namespace

namespace {

// A pause over the bonus popup: continuing brings the bonus back, for the quiver is empty and
// only the bonus lets the game go on; once confirmed, a later pause and continue bring nothing.
TEST_F(ArcheryTest, ContinuingFromAPauseOverTheBonusPopupBringsTheBonusBack) {
    band->curScore = 5;
    Open();
    ASSERT_TRUE(Press("StartButton"));
    RunFor(1.0);
    for (int i = 0; i < 30; ++i) ShootAndWait();
    ASSERT_TRUE(Shown("BonusPopup"));

    ASSERT_TRUE(Press("PauseButton"));
    ASSERT_FALSE(Shown("BonusPopup"));
    ASSERT_TRUE(PressIn("PausePopupTraining", "ContinueButton"));
    ASSERT_TRUE(Shown("BonusPopup"));
    EXPECT_DOUBLE_EQ(Scale(), 0.001);

    ASSERT_TRUE(PressIn("BonusPopup", "BonusConfirmButton"));
    EXPECT_EQ(TextOf("ArrowCntText"), "30");
    ASSERT_TRUE(Press("PauseButton"));
    ASSERT_TRUE(PressIn("PausePopupTraining", "ContinueButton"));
    EXPECT_FALSE(Shown("BonusPopup"));
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
    RunFor(1.5);
    EXPECT_TRUE(Ready());
}

}  // namespace
