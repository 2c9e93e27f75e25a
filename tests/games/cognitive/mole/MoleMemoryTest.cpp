// Memory mole on the virtual clock: the shown sequence and its display times by score, the
// answer phase struck through the camera ray, cleared rounds and their points, wrong strikes
// with their lives, the end of the training at the last life, and no hole twice in a row.
#include <gtest/gtest.h>

#include <vector>

#include "games/cognitive/mole/MoleFixture.h"
#include "platform/ui/Text.h"

using platform::GameObject;

namespace {

class MoleMemoryTest : public MoleFixture {
protected:
    void Open() {
        m = OpenScene<MemoryMoleSceneManager>(MemoryMoleSceneAsset::kBuildIndex);
        ASSERT_NE(m, nullptr);
    }
    void Start() {
        ASSERT_TRUE(Press("StartButton"));
        ASSERT_TRUE(BasicObject::bTraining);
    }
    // Runs until the answer phase of the current round is open.
    void WaitForAnswer() { ASSERT_TRUE(engine().RunUntil([this] { return m->isHammerable(); }, 60)); }
    std::vector<int> Sequence() const {
        std::vector<int> seq;
        for (auto& [step, s] : m->moleSeqDic) seq.push_back(s->moleNum);
        return seq;
    }
    // Strikes a hole and runs the swing out.
    void Strike(int hole) {
        Tap(hole);
        ASSERT_EQ(m->curHitMoleNum, hole);
        FinishSwing(m);
    }
    // Repeats the shown sequence and runs until the cleared round's label is gone again.
    void ClearRound() {
        WaitForAnswer();
        const int round = m->roundNum;
        for (int hole : Sequence()) Strike(hole);
        ASSERT_TRUE(engine().RunUntil([&] { return m->roundNum == round + 1; }, 10));
    }
    // A wrong hole for the expected step.
    int WrongHole() const { return (m->moleSeqDic.at(m->curCheckNum)->moleNum + 1) % 10; }
    int LivesShown() const {
        int n = 0;
        for (auto& l : m->hammerLives) n += l->activeSelf() ? 1 : 0;
        return n;
    }

    MemoryMoleSceneManager* m = nullptr;
};

TEST_F(MoleMemoryTest, SetUpShowsFiveLivesAndWaitsForTheStart) {
    BasicObject::bestScores = {11, 22, 33, 44, 55};
    Open();
    EXPECT_EQ(m->trainName, "VO-MoleMemory");
    EXPECT_EQ(m->curHammerLife, 5);
    EXPECT_EQ(LivesShown(), 5);
    EXPECT_EQ(TextOf("BestScoreText"), "55");
    EXPECT_FALSE(Shown("RoundLabel"));
    RunFor(5);
    for (auto& r : m->moles) EXPECT_FALSE(r->isPopupped());
    EXPECT_FALSE(m->isHammerable());
}

TEST_F(MoleMemoryTest, ARoundShowsItsMolesThenTakesTheSameHolesInOrder) {
    band->curScore = 4.5;  // the hammer still swings at 1.2
    Open();
    Start();
    EXPECT_TRUE(Shown("RoundLabel"));
    EXPECT_EQ(TextOf("RoundLabel"), "ROUND 1");
    ClearRound();
    EXPECT_FLOAT_EQ(SwingSpeed(m), 1.2f);
    EXPECT_EQ(BasicSceneManager::gameScore, 1);
    EXPECT_EQ(Played(m, "RoundClear"), 1);
    EXPECT_EQ(Played(m, "MoleHit"), 1);
    EXPECT_EQ(m->curHammerLife, 5);

    // Round 2: two moles shown, the go label for 1 s, then the strikes; "CLEAR!" after them.
    ASSERT_TRUE(engine().RunUntil([&] { return m->bShowSeq; }, 5));
    EXPECT_FALSE(m->isHammerable());
    Tap(0);  // a strike while the sequence shows does nothing
    EXPECT_FALSE(m->hammer->isHammering());
    ASSERT_TRUE(engine().RunUntil([&] { return Shown("GoLabel"); }, 10));
    EXPECT_EQ(TextOf("RoundLabel"), "ROUND 2");
    ASSERT_EQ(Sequence().size(), 2u);
    WaitForAnswer();
    for (int hole : Sequence()) Strike(hole);
    EXPECT_FALSE(m->bWaiting);
    ASSERT_TRUE(engine().RunUntil([&] { return Shown("ResultLabel"); }, 3));
    EXPECT_EQ(TextOf("ResultLabel"), "CLEAR!");
    EXPECT_EQ(BasicSceneManager::gameScore, 3);
    // The check effects of the right strikes sit under the effect space.
    EXPECT_EQ(Obj("EffectSpace")->childCount(), 3);
}

TEST_F(MoleMemoryTest, RoundsOneToFiveAddFifteenPoints) {
    band->curScore = 3.0;
    Open();
    Start();
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        ClearRound();
    }
    EXPECT_EQ(BasicSceneManager::gameScore, 15);
    EXPECT_EQ(TextOf("CurScoreText"), "15");
}

TEST_F(MoleMemoryTest, DisplayTimeByTheScoreAtEachRise) {
    struct Case {
        double score;
        bool bandLess;
        double seconds;
    };
    const Case cases[] = {{0.0, true, 0.5}, {2.0, false, 0.75}, {4.5, false, 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        BasicObject::bTesting = c.bandLess;
        band->curScore = c.score;
        Open();
        Start();
        RunFor(1.0);  // the first tick; the first mole rises 3 s after the start
        EXPECT_FLOAT_EQ(m->calcDelay(), static_cast<float>(c.seconds));
        MoleController* mole = nullptr;
        ASSERT_TRUE(engine().RunUntil([&] {
            for (auto& r : m->moles)
                if (r->isHittable()) mole = r.get();
            return mole != nullptr;
        }, 5));
        const double from = platform::Time::time();
        engine().RunUntil([&] { return !mole->isHittable(); }, 5);
        EXPECT_NEAR(platform::Time::time() - from, c.seconds, 0.02);
    }
}

TEST_F(MoleMemoryTest, AWrongStrikeInRoundFourCostsALifeAndReplaysTheRound) {
    band->curScore = 1.0;
    Open();
    Start();
    for (int round = 1; round <= 3; ++round) ClearRound();
    ASSERT_EQ(m->roundNum, 4);
    WaitForAnswer();
    const std::vector<int> first = Sequence();
    ASSERT_EQ(first.size(), 4u);
    Strike(first[0]);
    const int wrong = WrongHole();
    Tap(wrong);
    FinishSwing(m);
    EXPECT_TRUE(m->bFail);
    EXPECT_FALSE(m->isHammerable());
    MoleController* mole = m->moles[static_cast<std::size_t>(wrong)].get();
    RunFor(1.0);
    EXPECT_TRUE(mole->isHittable());  // up for 4 s
    EXPECT_EQ(Played(m, "WrongMole"), 1);
    ASSERT_TRUE(engine().RunUntil([&] { return Shown("ResultLabel"); }, 3));
    EXPECT_EQ(TextOf("ResultLabel"), "FAIL!");
    ASSERT_TRUE(engine().RunUntil([&] { return m->curHammerLife == 4; }, 3));
    EXPECT_FALSE(m->hammerLives[4]->activeSelf());
    EXPECT_EQ(LivesShown(), 4);
    ASSERT_TRUE(engine().RunUntil([&] { return m->bShowSeq; }, 10));
    EXPECT_FALSE(Shown("ResultLabel"));
    EXPECT_EQ(TextOf("ResultLabel"), "");
    EXPECT_EQ(m->roundNum, 4);
    WaitForAnswer();
    EXPECT_EQ(Sequence().size(), 4u);  // a new sequence of the same length
    EXPECT_EQ(BasicSceneManager::gameScore, 6);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Running);
}

TEST_F(MoleMemoryTest, TheFifthWrongStrikeEndsTheTraining) {
    Open();
    Start();
    for (int life = 5; life >= 1; --life) {
        SCOPED_TRACE(life);
        WaitForAnswer();
        Tap(WrongHole());
        FinishSwing(m);
        ASSERT_TRUE(engine().RunUntil([&] { return m->curHammerLife == life - 1; }, 10));
        if (life > 1) {
            EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Running);
        }
    }
    EXPECT_EQ(LivesShown(), 0);
    ASSERT_TRUE(engine().RunUntil([&] { return m->trainPhase() != TrainSceneManager::TrainPhase::Running; }, 3));
    EXPECT_EQ(info->gameScoreStr, "0");
    RunFor(0.6);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Completed);
    EXPECT_FALSE(BasicObject::bTraining);
    ASSERT_EQ(server->sent.size(), 1u);
    EXPECT_EQ(server->sent[0].second, "y");
    // The rounds go on behind the result, but no strike is taken.
    RunFor(10);
    EXPECT_FALSE(m->hammer->isHammering());
    Tap(0);
    EXPECT_FALSE(m->hammer->isHammering());
}

TEST_F(MoleMemoryTest, NoHoleShowsTwiceInARowAcrossRoundsAndReplays) {
    band->curScore = 0.5;
    Open();
    Start();
    std::vector<int> shown;
    std::vector<bool> wasOut(10, false);
    auto watch = [&] {
        for (int i = 0; i < 10; ++i) {
            const bool out = m->moles[static_cast<std::size_t>(i)]->isPopupped();
            if (out && !wasOut[static_cast<std::size_t>(i)] && m->bShowSeq) shown.push_back(i);
            wasOut[static_cast<std::size_t>(i)] = out;
        }
        return false;
    };
    auto runWatching = [&](auto done, double seconds) {
        return engine().RunUntil([&] { watch(); return done(); }, seconds);
    };
    // Two cleared rounds, then many replays of round 3 (lives restored by the test), so that
    // many rounds begin right after another one ended.
    for (int round = 0; round < 24; ++round) {
        ASSERT_TRUE(runWatching([&] { return m->isHammerable(); }, 60));
        if (round >= 2) {
            m->curHammerLife = 5;
            Tap(WrongHole());
        } else {
            for (int hole : Sequence()) {
                Tap(hole);
                runWatching([&] { return !m->hammer->isHammering(); }, 5);
            }
        }
        runWatching([&] { return !m->bWaiting && !m->hammer->isHammering(); }, 10);
        ASSERT_TRUE(runWatching([&] { return m->bShowSeq; }, 15));
    }
    EXPECT_EQ(m->roundNum, 3);
    ASSERT_GE(shown.size(), 60u);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << i;
}

}  // namespace
