// The making scene on the virtual clock with a fake band: the dissolve step per level, the
// order of the objects, the busy rule, the stop, and band-less mode.
#include <gtest/gtest.h>

#include "games/eeg/making/MakingMgr.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/media/MeshRenderer.h"
#include "scenes/MakingSceneAsset.h"
#include "session/SessionFixture.h"

using platform::GameObject;

namespace {

// Loads the making scene with a fixed random seed and follows MakingMgr through its dissolve
// steps. A tick with a high enough score sets _isChange, and the flag stays up until the object
// has come in and faded out again. UntilNextStep lines a test up with the start of a step, from
// where times are measured. Cutoff reads the material now being dissolved: 1 is fully gone and 0
// is whole.
class FireMakingSceneTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        // Seeded before the scene loads, so the random order of the objects is the same on each
        // run. The stop test depends on this, since a shuffle may by chance return the order it
        // was given.
        platform::Random::InitState(8);
        engine().RegisterScene(MakingSceneAsset::kBuildIndex, MakingSceneAsset::kName, &MakingSceneAsset::Build);
        engine().LoadSceneNow(MakingSceneAsset::kBuildIndex);
        RunFrames(1);
        m = GameObject::FindObjectOfType<MakingMgr>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use m without
        // checking it.
        ASSERT_NE(m, nullptr);
    }
    void UntilNextStep() {
        // Waits for a running step to end first; otherwise the flag of the old step would pass for
        // the start of a new one.
        engine().RunUntil([&] { return !m->_isChange; }, 10);
        engine().RunUntil([&] { return m->_isChange; }, 10);
        ASSERT_TRUE(m->_isChange);
    }
    platform::MeshRenderer* At(int i) const { return m->_ObjMeshRenderers[static_cast<std::size_t>(i)].get(); }
    int ShownCount() const {
        int n = 0;
        // The bool counts as 0 or 1, so the sum is the number of active objects.
        for (auto& r : m->_ObjMeshRenderers) n += r->gameObject()->activeSelf();
        return n;
    }
    float Cutoff() const { return m->_Dissolve_mat->GetFloat(MakingMgr::kCutoff); }

    MakingMgr* m = nullptr;
};

TEST_F(FireMakingSceneTest, LevelTwoBringsTheObjectInPartlyAndLetsItFade) {
    EXPECT_EQ(m->trainName, "VEK-Making");
    EXPECT_FALSE(Shown("Stage"));
    EXPECT_EQ(ShownCount(), 0);
    ASSERT_TRUE(Press("StartButton"));
    EXPECT_TRUE(Shown("Stage"));
    EXPECT_EQ(TextOf("ScoreText"), "0");

    band->curScore = 2.5;
    UntilNextStep();
    // Cleared once the step has begun, so that no later tick starts another one; the running step
    // keeps its level.
    band->curScore = 0;
    const double tick = platform::Time::time();
    EXPECT_EQ(ShownCount(), 1);
    EXPECT_TRUE(At(0)->gameObject()->activeSelf());
    EXPECT_EQ(m->_Dissolve_mat, At(0)->material);
    // The points, 5 per level, count from the start of the step, while the text shows them only
    // when the object is in.
    EXPECT_EQ(m->_currentScore, 10);
    RunFor(0.5);
    // The cutoff falls from 1 to 0.25 within one second, so after 0.5 s it is near 1 - 0.375 =
    // 0.625.
    EXPECT_NEAR(Cutoff(), 1.0f - 0.75f * 0.5f, 0.05f);  // half way in, give or take a frame
    EXPECT_EQ(TextOf("ScoreText"), "0");
    RunFor(0.55);  // in: the deepest value of level 2
    EXPECT_FLOAT_EQ(Cutoff(), 0.25f);
    EXPECT_EQ(TextOf("ScoreText"), "10");
    engine().RunUntil([&] { return !m->_isChange; }, 5);
    EXPECT_NEAR(platform::Time::time() - tick, 3.0, 0.05);
    EXPECT_FLOAT_EQ(Cutoff(), 1.0f);
    EXPECT_EQ(m->_currentIdx, 0);  // levels 1 to 3 stay on the object
}

TEST_F(FireMakingSceneTest, TopLevelsBringEachObjectInTurnAndWrapToTheFirst) {
    ASSERT_TRUE(Press("StartButton"));
    band->curScore = 5;
    platform::LogCapture log;
    std::vector<platform::MeshRenderer*> seen;
    // Seven rounds for six objects, so the last one shows the wrap.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        UntilNextStep();
        // Read right after the step starts, while _currentIdx still names its object. If the
        // dissolving material belongs to another object, nullptr is stored and the comparison
        // after the loop fails.
        seen.push_back(m->_Dissolve_mat == At(m->_currentIdx)->material ? At(m->_currentIdx) : nullptr);
        const double tick = platform::Time::time();
        RunFor(1.05);
        EXPECT_FLOAT_EQ(Cutoff(), 0.0f);  // whole
        RunFor(1.5);
        EXPECT_FLOAT_EQ(Cutoff(), 0.0f);  // held 2 s
        engine().RunUntil([&] { return !m->_isChange; }, 5);
        // One second in, two held and one out make 4 s. The score stays at 5 throughout, so ticks
        // keep arriving during the step and must be ignored.
        EXPECT_NEAR(platform::Time::time() - tick, 4.0, 0.05);
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], At(i));
    EXPECT_EQ(seen[6], At(0));  // after the sixth object the first again
    EXPECT_EQ(log.Count("Lv_5"), 7);  // busy ticks add nothing and log nothing
    EXPECT_EQ(m->_currentScore, 7 * 25);
}

TEST_F(FireMakingSceneTest, StopHidesTheStageAndReshufflesTheObjects) {
    ASSERT_TRUE(Press("StartButton"));
    std::vector<platform::MeshRenderer*> before;
    for (auto& r : m->_ObjMeshRenderers) before.push_back(r.get());
    ASSERT_TRUE(Press("PauseButton"));
    ASSERT_TRUE(PressIn("PausePopupTraining", "StopButton"));
    EXPECT_FALSE(Shown("Stage"));
    EXPECT_EQ(ShownCount(), 0);
    std::vector<platform::MeshRenderer*> after;
    for (auto& r : m->_ObjMeshRenderers) after.push_back(r.get());
    // Compares the order of the pointers; the objects themselves stay the same.
    EXPECT_NE(after, before);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Ended);
}

TEST_F(FireMakingSceneTest, BandLessNothingComesIn) {
    BasicObject::bTesting = true;
    band->curScore = 5;
    ASSERT_TRUE(Press("StartButton"));
    // Long enough for many ticks, each with a score that would bring an object in if the band were
    // read.
    RunFor(20);
    EXPECT_FALSE(m->_isChange);
    EXPECT_EQ(ShownCount(), 0);
    EXPECT_EQ(m->_currentScore, 0);
}

}  // namespace
