// The fire scene on the virtual clock with a fake band: set-up and start, the grow, cook, serve
// and die-down of a step, the batches, the busy rule, and band-less mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "games/eeg/fire/FireMgr.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Light.h"
#include "platform/media/ParticleModules.h"
#include "platform/media/ParticleSystem.h"
#include "scenes/FireSceneAsset.h"
#include "session/SessionFixture.h"

using platform::GameObject;

namespace {

// Plays the fire scene through whole steps and checks what the player sees at fixed moments of a
// step. A test presses start with a score of zero, sets the band's score and waits for a tick to
// begin a step; from then on the times count from the start of that step. The manager's _isAction
// flag marks a step in progress and paces the tests. A step grows the fire, cooks food, serves the
// batch if it is complete and lets the fire die down before the next one can begin.
class FireSceneTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        // A fixed seed makes the shuffles repeatable. The check that a new batch has a different
        // order needs this, since a free shuffle can also land on the old order.
        platform::Random::InitState(3);
        engine().RegisterScene(FireSceneAsset::kBuildIndex, FireSceneAsset::kName, &FireSceneAsset::Build);
        engine().LoadSceneNow(FireSceneAsset::kBuildIndex);
        RunFrames(1);
        m = GameObject::FindObjectOfType<FireMgr>();
        ASSERT_NE(m, nullptr);
    }
    void Start() {
        // A score of zero starts no step, so the fire stays at rest until the test chooses a
        // score.
        band->curScore = 0;
        ASSERT_TRUE(Press("StartButton"));
    }
    // Runs until the fire is idle and then until the next tick starts a step.
    void UntilNextStep() {
        // Both waits are needed: called in the middle of a step, the second one alone would return
        // at once and the same step would be looked at twice.
        engine().RunUntil([&] { return !m->_isAction; }, 10);
        engine().RunUntil([&] { return m->_isAction; }, 10);
        ASSERT_TRUE(m->_isAction);
    }
    // Child 0 is the raw look, child 1 the cooked look and child 2 the cooking effect. A served
    // food hides both looks and is then neither Raw nor Cooked.
    static bool Cooked(GameObject* food) { return !food->GetChild(0)->activeSelf() && food->GetChild(1)->activeSelf(); }
    static bool Raw(GameObject* food) { return food->GetChild(0)->activeSelf() && !food->GetChild(1)->activeSelf(); }
    float Scale() const { return m->_FireFX->transform().localScale.x; }
    float Rate1() const { return platform::ParticleModules::Of(m->_fireFx_1.get())->rateOverTime; }
    float Rate2() const { return platform::ParticleModules::Of(m->_fireFx_2.get())->rateOverTime; }
    // A copy of the order, because the manager rearranges its own list between batches and the
    // tests go on looking at the old one.
    std::vector<GameObject*> Order() const {
        std::vector<GameObject*> out;
        for (auto& f : m->_FoodsList) out.push_back(f.get());
        return out;
    }

    FireMgr* m = nullptr;
};

TEST_F(FireSceneTest, SetUpHidesTheFireAndTheStartLightsItAtRest) {
    EXPECT_EQ(m->trainName, "VEK-Fire");
    EXPECT_FALSE(Shown("FireFX"));
    EXPECT_TRUE(Shown("FireLight"));
    ASSERT_NE(m->_fireFx_1.get(), nullptr);
    ASSERT_NE(m->_fireSfx.get(), nullptr);
    for (auto& f : m->_FoodsList) EXPECT_TRUE(Raw(f.get()));
    for (auto& fx : m->_FoodCookFX) EXPECT_FALSE(fx->activeSelf());
    const auto before = Order();

    Start();
    EXPECT_TRUE(Shown("FireFX"));
    EXPECT_FLOAT_EQ(Scale(), 0.25f);
    EXPECT_FLOAT_EQ(m->_fireSfx->volume, 0.1f);
    EXPECT_FLOAT_EQ(m->_fireLight->range, 1.0f);
    EXPECT_FLOAT_EQ(Rate1(), 2.0f);
    EXPECT_FLOAT_EQ(Rate2(), 1.0f);
    EXPECT_EQ(TextOf("ScoreText"), "0");
    EXPECT_EQ(TextOf("FoodCountText"), "0");
    auto after = Order();
    // Compared as sets: the start may reorder the foods but must neither lose nor replace one.
    EXPECT_EQ(std::set<GameObject*>(after.begin(), after.end()), std::set<GameObject*>(before.begin(), before.end()));
}

TEST_F(FireSceneTest, SixLevelOneStepsCookTheBatchOneByOneAndTheSixthServesIt) {
    Start();
    // 1.5 counts as level 1, which cooks one food and adds 5 points per step.
    band->curScore = 1.5;
    platform::LogCapture log;
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        UntilNextStep();
        // Taken while the step is young; in the sixth step the list is prepared for the next batch
        // before the step is over.
        const auto order = Order();
        EXPECT_EQ(m->_CurrentFoodCount, i);
        EXPECT_EQ(m->_currentScore, 5 * i);
        RunFor(0.75);  // growing: the score text keeps the last value
        EXPECT_EQ(TextOf("ScoreText"), std::to_string(5 * (i - 1)));
        EXPECT_GT(Scale(), 0.25f);
        EXPECT_FALSE(Cooked(order[static_cast<std::size_t>(i - 1)]));
        RunFor(0.8);  // 1.55 s: the food of this step is cooked
        EXPECT_EQ(TextOf("ScoreText"), std::to_string(5 * i));
        EXPECT_TRUE(Cooked(order[static_cast<std::size_t>(i - 1)]));
        EXPECT_EQ(order[static_cast<std::size_t>(i - 1)]->GetChild(2)->GetComponent<platform::ParticleSystem>()->playCount, 1);
        if (i < 6) {
            EXPECT_TRUE(Raw(order[static_cast<std::size_t>(i)]));
            EXPECT_FALSE(m->_FoodCookFX[0]->activeSelf());
        } else {
            for (auto* f : order) EXPECT_TRUE(Cooked(f));
            EXPECT_TRUE(m->_FoodCookFX[0]->activeSelf());
            // 4.55 s into the sixth step the foods are gone; the counter text is checked a second
            // later, at 5.55 s.
            RunFor(3.0);
            for (auto* f : order) EXPECT_FALSE(f->GetChild(0)->activeSelf() || f->GetChild(1)->activeSelf());
            EXPECT_FALSE(m->_FoodCookFX[0]->activeSelf());
            RunFor(1.0);
            EXPECT_EQ(TextOf("FoodCountText"), "6");
            EXPECT_EQ(m->_FoodCount, 6);
            engine().RunUntil([&] { return !m->_isAction; }, 3);
            EXPECT_EQ(m->_CurrentFoodCount, 0);
            for (auto& f : m->_FoodsList) EXPECT_TRUE(Raw(f.get()));
            EXPECT_FLOAT_EQ(Scale(), 0.25f);  // back at rest
        }
    }
    // A lower bound, since the number of ticks that fall into busy time is not fixed here.
    EXPECT_GE(log.Count("Lv_1"), 6);  // busy ticks log their level too
    EXPECT_EQ(m->_currentScore, 30);
    // The 30 points stay in the scene's own score; the shared game score is left at zero.
    EXPECT_EQ(BasicSceneManager::gameScore, 0);
}

TEST_F(FireSceneTest, LevelFourServesTheWholeBatchAtItsFirstFood) {
    Start();
    band->curScore = 4.5;  // level 4
    UntilNextStep();
    // The running step keeps the level it began with, so this changes nothing in it and only keeps
    // another step from following.
    band->curScore = 0;
    const auto order = Order();
    RunFor(1.55);
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    EXPECT_FLOAT_EQ(m->_fireSfx->volume, 0.8f);
    EXPECT_FLOAT_EQ(m->_fireLight->range, 1.9f);
    EXPECT_FLOAT_EQ(Rate1(), 20.0f);
    EXPECT_FLOAT_EQ(Rate2(), 12.0f);
    // Level 4 is worth 4 * 5 = 20 points.
    EXPECT_EQ(TextOf("ScoreText"), "20");
    for (auto* f : order) EXPECT_TRUE(Cooked(f));
    RunFor(3.5);  // served and counting up over 0.5 s
    EXPECT_EQ(TextOf("FoodCountText"), "6");
    const double start = platform::Time::time();
    engine().RunUntil([&] { return !m->_isAction; }, 5);
    // 1.55 s and 3.5 s have already run since the step began, hence the 5.05 added to the measured
    // rest.
    EXPECT_NEAR(platform::Time::time() - start + 5.05, 7.0, 0.1);  // about 7 s busy
    EXPECT_EQ(m->_CurrentFoodCount, 0);
    EXPECT_NE(Order(), order);  // a fresh order for the next batch

    band->curScore = 5;
    UntilNextStep();
    // The count goes up by one per step even when the whole batch is cooked in that step.
    EXPECT_EQ(m->_CurrentFoodCount, 1);
    band->curScore = 0;
    engine().RunUntil([&] { return !m->_isAction; }, 10);
    EXPECT_EQ(TextOf("FoodCountText"), "12");
    // The level 5 step adds 25 to the earlier 20, and its six foods bring the counter from 6 to
    // 12.
    EXPECT_EQ(m->_currentScore, 45);
}

TEST_F(FireSceneTest, BandLessTheFireStaysAtRest) {
    // Set before the start. A score of 5 would otherwise start steps, and 20 s leaves time for
    // more than one.
    BasicObject::bTesting = true;
    band->curScore = 5;
    Start();
    RunFor(20);
    EXPECT_FALSE(m->_isAction);
    EXPECT_FLOAT_EQ(Scale(), 0.25f);
    EXPECT_EQ(m->_currentScore, 0);
    EXPECT_EQ(TextOf("ScoreText"), "0");
}

}  // namespace
