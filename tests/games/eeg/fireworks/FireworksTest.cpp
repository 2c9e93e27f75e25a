// The fireworks scene on the virtual clock: rockets per tick by score, their pooled life and
// burst sound, the light's steps, and the stop that ends the loop at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ObjectPooler.h"
#include "games/eeg/fireworks/FireworkController.h"
#include "games/eeg/fireworks/FireworksSceneManager.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Light.h"
#include "scenes/FireworksSceneAsset.h"
#include "games/eeg/GameSceneFixture.h"

using platform::GameObject;

namespace {

// Checks the fireworks scene against times measured from the press of the start button. The band's
// score is read at each one-second tick and decides how many rockets go up, from which set, and
// whether the light climbs or fades. Rockets are pooled copies under one container, so the tests
// find those in flight by looking for active children and read the rocket number from their names.
// Checks sit just before and just after the moment something is due, so a changed delay in the
// scene shows up here.
class FireworksTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Register(FireworksSceneAsset::kBuildIndex, FireworksSceneAsset::kName, &FireworksSceneAsset::Build);
    }
    // The score is set before the scene opens, so the first tick already sees it. Each call opens
    // the scene anew and moves the zero point of RunTo to the new press.
    FireworksSceneManager* OpenAndStart(double score) {
        band->curScore = score;
        FireworksSceneManager* m = OpenScene<FireworksSceneManager>(FireworksSceneAsset::kBuildIndex);
        EXPECT_NE(m, nullptr);
        EXPECT_TRUE(PressStart());
        start = Now();
        return m;
    }
    // Runs to `dt` seconds after the start press.
    void RunTo(double dt) { RunFor(start + dt - Now()); }

    // The rocket numbers of the copies in the air, in pool-container order.
    static std::vector<int> RocketsInAir() {
        std::vector<int> out;
        GameObject* container = GameObject::Find("PoolContainer");
        // Without a container the loop does not run and the list is empty.
        for (int i = 0; container && i < container->childCount(); ++i) {
            GameObject* copy = container->GetChild(i);
            // Inactive copies are waiting in their pool and do not count. In "Firework07(Clone)"
            // the two characters from index 8 are "07", which gives 7.
            if (copy->activeSelf()) out.push_back(std::stoi(copy->name.substr(8, 2)));
        }
        return out;
    }
    static float LightRange() { return GameObject::Find("FireworkLight")->GetComponent<platform::Light>()->range; }

    double start = 0;
};

TEST_F(FireworksTest, SceneCarriesAPoolForEveryRocketAndAnUnlitLight) {
    FireworksSceneManager* m = OpenScene<FireworksSceneManager>(FireworksSceneAsset::kBuildIndex);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->trainName, "VEK-Firework");
    ASSERT_NE(m->objectPooler.get(), nullptr);
    ASSERT_NE(m->fireworkLight.get(), nullptr);
    for (int n = 0; n <= 12; ++n)
        EXPECT_EQ(m->objectPooler->poolDictionary.count(FireworksSceneManager::PoolTag(n)), 1u) << n;
    // The number is padded to two digits; RocketsInAir and the launch point lookup cut exactly two
    // characters out of the name.
    EXPECT_EQ(FireworksSceneManager::PoolTag(7), "Firework07");
    EXPECT_EQ(LightRange(), 0.0f);
    EXPECT_TRUE(RocketsInAir().empty());
}

TEST_F(FireworksTest, RocketsOfATickBySet) {
    struct Case {
        double score;
        int count, min, max;
    };
    // The fraction is dropped for the count, so 3.99 launches three and 0.5 none. The set depends
    // on the score too: exactly 1.0 draws from 0 to 3, while 1.5 and 3.99 draw from 4 to 12.
    for (const Case& c : {Case{1.0, 1, 0, 3}, Case{1.5, 1, 4, 12}, Case{0.5, 0, 0, 0}, Case{3.99, 3, 4, 12}}) {
        SCOPED_TRACE(c.score);
        OpenAndStart(c.score);
        // Three rockets leave at 1.0, 1.1 and 1.2 s. At 1.35 s they are all up and the second
        // tick, at 2 s, is still to come.
        RunTo(1.35);  // one tick, its rockets 0.1 s apart
        const std::vector<int> rockets = RocketsInAir();
        ASSERT_EQ(static_cast<int>(rockets.size()), c.count);
        for (int n : rockets) {
            EXPECT_GE(n, c.min);
            EXPECT_LE(n, c.max);
        }
    }
}

TEST_F(FireworksTest, FiveRocketsATenthOfASecondApart) {
    OpenAndStart(5.0);
    // The fifth rocket leaves at 1.0 + 4 * 0.1 = 1.4 s. The last entry stops short of the second
    // tick, which would add more.
    const std::vector<std::pair<double, std::size_t>> seen = {
        {0.99, 0}, {1.01, 1}, {1.11, 2}, {1.21, 3}, {1.31, 4}, {1.41, 5}, {1.95, 5}};
    for (auto [at, count] : seen) {
        RunTo(at);
        EXPECT_EQ(RocketsInAir().size(), count) << at;
    }
}

TEST_F(FireworksTest, ARocketBurstsAfterItsDelayAndIsBackInItsPoolTenSecondsAfterLaunch) {
    FireworksSceneManager* m = OpenAndStart(1.0);
    RunTo(1.01);
    // Set right after the first tick, so that one active copy remains for the search below to
    // find.
    band->curScore = 0;  // no further rockets
    GameObject* container = GameObject::Find("PoolContainer");
    GameObject* rocket = nullptr;
    for (int i = 0; i < container->childCount(); ++i)
        if (container->GetChild(i)->activeSelf()) rocket = container->GetChild(i);
    ASSERT_NE(rocket, nullptr);
    auto* controller = rocket->GetComponent<FireworkController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->mainAudio.get(), m->gameObject()->GetComponent<platform::AudioSource>());
    const std::string burst = controller->blowSnd->name;
    // The rocket stands at its pool's launch point.
    const std::string number = rocket->name.substr(8, 2);
    EXPECT_EQ(rocket->transform().position(), GameObject::Find("LaunchPoint" + number)->transform().position());

    // The audio source belongs to the scene and is shared, so plays are counted by the name of
    // this rocket's clip.
    auto bursts = [&] {
        int n = 0;
        for (const auto& p : controller->mainAudio->played) n += p == burst;
        return n;
    };
    // The delay and the lifetime both count from the launch at the first tick, 1.0 s after the
    // press.
    RunTo(1.0 + controller->waitBlowSndTime - 0.01);
    EXPECT_EQ(bursts(), 0);
    RunTo(1.0 + controller->waitBlowSndTime + 0.01);
    EXPECT_EQ(bursts(), 1);
    RunTo(1.0 + FireworkController::kLifeSeconds - 0.01);
    EXPECT_TRUE(rocket->activeSelf());
    RunTo(1.0 + FireworkController::kLifeSeconds + 0.01);
    EXPECT_FALSE(rocket->activeSelf());
}

TEST_F(FireworksTest, ACopyTakenAgainInTheAirLivesTenSecondsFromItsNewLaunch) {
    FireworksSceneManager* m = OpenScene<FireworksSceneManager>(FireworksSceneAsset::kBuildIndex);
    const double t0 = Now();
    // Rockets are shot directly, without pressing start, so no tick takes copies from the pool in
    // between.
    m->ShootFirework(0);
    GameObject* first = GameObject::Find("Firework00(Clone)");
    ASSERT_NE(first, nullptr);
    RunFor(1);
    for (int i = 1; i < FireworksSceneAsset::kFirstSetPoolSize; ++i) m->ShootFirework(0);
    RunFor(t0 + 5 - Now());
    // The earlier shots have gone once round the pool, which puts the first copy at the front
    // again, next to be taken. Taking it moves it to the back.
    EXPECT_EQ(m->objectPooler->poolDictionary["Firework00"].front().get(), first);
    m->ShootFirework(0);  // the pool's turn comes back to the first copy
    EXPECT_EQ(m->objectPooler->poolDictionary["Firework00"].back().get(), first);
    // The end of the first life, at 10 s, must not switch off a copy launched again at 5 s; its
    // new life ends at 15 s.
    RunFor(t0 + 10.01 - Now());
    EXPECT_TRUE(first->activeSelf());
    RunFor(t0 + 15.01 - Now());
    EXPECT_FALSE(first->activeSelf());
}

TEST_F(FireworksTest, LightClimbsToItsFullRangeAndFadesStepByStep) {
    // A score of 0.5 is too low for a rocket but enough for the light, so the light is tested
    // alone.
    FireworksSceneManager* m = OpenAndStart(0.5);
    RunTo(1.39);
    EXPECT_FLOAT_EQ(m->fireworkLightRange, 0.0f);
    // The first step comes 0.4 s after the tick, then one each 0.1 s: 14 at 1.4 s, nine steps or
    // 126 at 2.2 s, and 140 at 2.3 s.
    RunTo(1.41);
    EXPECT_FLOAT_EQ(m->fireworkLightRange, 14.0f);
    EXPECT_FLOAT_EQ(LightRange(), 14.0f);
    RunTo(2.29);
    EXPECT_FLOAT_EQ(m->fireworkLightRange, 126.0f);
    RunTo(2.31);  // the tenth step, 1.3 s after the tick
    EXPECT_FLOAT_EQ(m->fireworkLightRange, 140.0f);
    RunTo(3.5);  // later ticks keep it there
    EXPECT_FLOAT_EQ(m->fireworkLightRange, 140.0f);

    band->curScore = 0;
    RunTo(4.01);  // tick 4: the first step off
    EXPECT_FLOAT_EQ(m->fireworkLightRange, 130.0f);
    // The fade begins on the tick itself and takes 10 per 0.1 s: 130 at 4.0 s and, after the sixth
    // step at 4.5 s, 140 - 60 = 80.
    RunTo(4.55);
    EXPECT_FLOAT_EQ(m->fireworkLightRange, 80.0f);
    EXPECT_FLOAT_EQ(LightRange(), 80.0f);
    RunTo(8.0);
    // The fade may step below zero before it ends, so a range is checked and not an exact value.
    EXPECT_LE(m->fireworkLightRange, 0.0f);
    EXPECT_GT(m->fireworkLightRange, -20.0f);
    EXPECT_FALSE(m->IsCoroutineRunning("lightOffRoutine"));
    EXPECT_TRUE(RocketsInAir().empty());
}

TEST_F(FireworksTest, ATickOfZeroWithTheLightOutDoesNothing) {
    FireworksSceneManager* m = OpenAndStart(0.0);
    RunTo(1.01);
    // With the range already at zero there is nothing to fade, and a zero score must not start the
    // climb either.
    EXPECT_FALSE(m->IsCoroutineRunning("lightOffRoutine"));
    EXPECT_FALSE(m->IsCoroutineRunning("lightOnRoutine"));
    EXPECT_FLOAT_EQ(m->fireworkLightRange, 0.0f);
    EXPECT_TRUE(RocketsInAir().empty());
}

TEST_F(FireworksTest, TheCountdownsLastTickStillFiresAndNoTickFollows) {
    OpenAndStart(2.0);
    RunTo(299.5);
    EXPECT_EQ(BasicSceneManager::iActualTrainSec, 299);
    // Of the two rockets of this tick, the first is due at 300.0 s and the second a tenth later,
    // so at least one is asked for here.
    RunTo(300.05);  // tick 300: the clock reaches 0, the end step runs, the tick goes on
    EXPECT_EQ(BasicSceneManager::iActualTrainSec, 300);
    EXPECT_GE(RocketsInAir().size(), 1u);
    RunTo(303);
    // Three more seconds without another count show that the loop has ended, and the result was
    // sent once.
    EXPECT_EQ(BasicSceneManager::iActualTrainSec, 300);
    EXPECT_EQ(server->sent.size(), 1u);
    EXPECT_EQ(info->gameScoreStr, "0");
}

}  // namespace
