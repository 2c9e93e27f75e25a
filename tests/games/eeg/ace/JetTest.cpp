// The jet dog-fight on the virtual clock with a fake band: set-up and intro, the level rows,
// the busy rule, the missile manoeuvre, and band-less mode.
#include <gtest/gtest.h>

#include "games/eeg/ace/AceMgr.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleModules.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "scenes/AceSceneAsset.h"
#include "session/SessionFixture.h"

using platform::GameObject;
using platform::Vector3;

namespace {

class JetTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        platform::Random::InitState(11);
        engine().RegisterScene(AceSceneAsset::kBuildIndex, AceSceneAsset::kName, &AceSceneAsset::Build);
        engine().LoadSceneNow(AceSceneAsset::kBuildIndex);
        RunFrames(1);
        m = GameObject::FindObjectOfType<AceMgr>();
        ASSERT_NE(m, nullptr);
    }
    // Starts the training with a score of 0 and runs through the intro (ticks 1 to 4).
    void StartAndFlyIntro() {
        band->curScore = 0;
        ASSERT_TRUE(Press("StartButton"));
        RunFor(4.5);
        ASSERT_FALSE(m->_isAction);
    }
    Vector3 EnemyAt() const { return m->_Enemy->transform().position(); }
    static float Rate(platform::ParticleSystem* ps) { return platform::ParticleModules::Of(ps)->rateOverTime; }
    static float Speed(platform::ParticleSystem* ps) { return platform::ParticleModules::Of(ps)->simulationSpeed; }

    AceMgr* m = nullptr;
};

TEST_F(JetTest, SetUpThenTheIntroFliesBothJetsIn) {
    EXPECT_EQ(m->trainName, "VEK-Ace");
    ASSERT_FALSE(m->_BGMAudioSource->played.empty());
    EXPECT_EQ(m->_BGMAudioSource->played.back(), "DogFightMusic");
    EXPECT_FLOAT_EQ(m->_BGMAudioSource->volume, 0.6f);
    EXPECT_EQ(m->_Obj->transform().position(), Vector3(0, -5, 0));
    ASSERT_EQ(m->_missileStartPos.size(), 2u);
    EXPECT_EQ(m->_missileStartPos[0], Vector3(-1.5f, -0.5f, 1.0f));
    EXPECT_NE(m->_Lwing.get(), nullptr);
    EXPECT_NE(m->_Rwing.get(), nullptr);
    EXPECT_FALSE(Shown("GameHud"));
    EXPECT_FALSE(Shown("SpeedFx"));
    EXPECT_FALSE(Shown("DistanceText"));
    EXPECT_EQ(TextOf("DistanceText"), "93.4m");  // written every frame, shown after the intro

    band->curScore = 3;  // ticks during the intro are dropped
    platform::LogCapture log;
    ASSERT_TRUE(Press("StartButton"));
    EXPECT_TRUE(m->_isAction);
    RunFor(1.6);
    EXPECT_EQ(m->_Obj->transform().position(), Vector3(0, 0, 0));
    EXPECT_TRUE(Shown("GameHud"));
    EXPECT_EQ(m->_SFX_0_AudioSource->played.back(), "EnemyApproach");
    EXPECT_EQ(m->_SFX_1_AudioSource->played.back(), "IntroSecond");
    RunFor(1.9);  // 3.5 s
    EXPECT_TRUE(m->_isAction);
    EXPECT_EQ(log.Count("Lv_"), 0);
    band->curScore = 0;
    RunFor(1.0);
    EXPECT_FALSE(m->_isAction);
    EXPECT_EQ(EnemyAt(), Vector3(0, 2.5f, 65));
    EXPECT_TRUE(Shown("SpeedFx"));
    EXPECT_TRUE(Shown("DistanceText"));
    EXPECT_EQ(TextOf("DistanceText"), "65.0m");
    EXPECT_FLOAT_EQ(Rate(m->_SpeedFx.get()), 10);
    EXPECT_EQ(TextOf("ScoreText"), "0");
    EXPECT_EQ(m->_currentScore, 0);
}

TEST_F(JetTest, LevelOneTicksEverySecondScoreOnlyWhenTheManoeuvreHasEnded) {
    StartAndFlyIntro();
    platform::LogCapture log;
    band->curScore = 1.0;  // exactly 1.0 is level 1
    const double tickAt = platform::Time::time() + 0.5;
    RunFor(0.75);  // tick 5 scores
    EXPECT_TRUE(m->_isAction);
    EXPECT_EQ(m->_currentScore, 5);
    EXPECT_EQ(TextOf("ScoreText"), "0");  // shown when the manoeuvre ends
    EXPECT_EQ(m->_Lwing->playCount, 1);
    EXPECT_FLOAT_EQ(Rate(m->_SpeedFx.get()), 10);
    EXPECT_FLOAT_EQ(Speed(m->_TopClouds.get()), 1);
    EXPECT_FLOAT_EQ(Speed(m->_BottomClouds.get()), 2);
    EXPECT_FLOAT_EQ(m->_BGMAudioSource->volume, 0.4f);
    EXPECT_FLOAT_EQ(m->_FocusTime, 1.0f);
    EXPECT_FALSE(m->_MissileLockOn);
    // The ding of the scene and the ding of the training base, in the same tick.
    int dings = 0;
    for (const auto& c : m->audioSource->played) dings += c == "ding";
    EXPECT_EQ(dings, 2);

    RunFor(2.0);  // 7.25 s: ticks 6 and 7 dropped
    EXPECT_TRUE(m->_isAction);
    EXPECT_EQ(m->_currentScore, 5);
    EXPECT_EQ(TextOf("ScoreText"), "0");
    EXPECT_EQ(m->_Anim_sp->color, platform::Color(1, 1, 1, 1));
    engine().RunUntil([&] { return !m->_isAction; }, 2);
    // A manoeuvre of about 3 s from the tick at 5 s.
    EXPECT_NEAR(platform::Time::time() - tickAt, 3.0, 0.05);
    EXPECT_EQ(TextOf("ScoreText"), "5");
    EXPECT_NEAR(m->_FocusAim_rect->transform().localScale.x, 0.1f, 1e-5);
    EXPECT_EQ(m->_Obj->transform().position(), Vector3(0, 0, 0));
    EXPECT_EQ(EnemyAt(), Vector3(0, 0, 65));  // the return ends level with the jet

    // Ticks every second up to tick 24: about every third scores; the dropped ones add nothing.
    RunFor(24.5 - (platform::Time::time() - tickAt + 5.0));
    const int scored = log.Count("Lv_1");
    EXPECT_GE(scored, 5);
    EXPECT_LE(scored, 7);
    EXPECT_EQ(m->_currentScore, 5 * scored);
    EXPECT_EQ(BasicSceneManager::gameScore, 0);
}

TEST_F(JetTest, LevelFiveBreaksTheEnemyToFifteenAndShootsItDown) {
    StartAndFlyIntro();
    platform::LogCapture log;
    band->curScore = 5.4;
    RunFor(0.55);  // tick 5
    EXPECT_TRUE(m->_isAction);
    EXPECT_EQ(m->_Anim_sp->color, platform::Color(1, 0, 0, 1));
    EXPECT_TRUE(m->_MissileLockOn);
    EXPECT_EQ(m->_attackType, AceMgr::missileAttackType::Doubleshot);
    EXPECT_FLOAT_EQ(m->_FocusTime, 0.5f);
    EXPECT_FLOAT_EQ(m->_animSize, 0.15f);
    EXPECT_FLOAT_EQ(m->_BGMAudioSource->volume, 1.0f);
    EXPECT_FLOAT_EQ(Rate(m->_SpeedFx.get()), 30);
    EXPECT_FLOAT_EQ(Speed(m->_BottomClouds.get()), 32);
    band->curScore = 0;

    RunFor(1.1);  // the hold: enemy at depth 15, reticle at its size, missiles on their way
    EXPECT_NEAR(EnemyAt().z, 15.0f, 1e-4);
    EXPECT_NEAR(std::fabs(EnemyAt().x), 7.5f, 1e-4);
    EXPECT_NEAR(m->_FocusAim_rect->transform().localScale.x, 0.15f, 1e-5);
    EXPECT_EQ(m->_Anim_sp->color, platform::Color(1, 0, 0, 1));
    EXPECT_LT(std::stof(TextOf("DistanceText")), 25.0f);  // from 65 m
    EXPECT_TRUE(log.Contains("_cMissileMove"));
    EXPECT_TRUE(m->_missileList[0]->FindChild("Flame")->activeSelf());
    EXPECT_EQ(TextOf("ScoreText"), "0");

    RunFor(0.5);  // the hold has ended: the explosion
    EXPECT_TRUE(log.Contains("Bang~~~~~~~~~~~~~~~~~~"));
    EXPECT_EQ(TextOf("ScoreText"), "25");
    EXPECT_FALSE(m->_Enemy->GetChild(0)->activeSelf());
    EXPECT_FALSE(m->_Enemy->GetChild(1)->activeSelf());
    EXPECT_TRUE(m->_Enemy->GetChild(2)->GetChild(0)->activeSelf());
    EXPECT_EQ(m->_SFX_1_AudioSource->played.back(), "Explosion");
    EXPECT_EQ(m->_Anim_sp->color, platform::Color(1, 1, 1, 1));  // white after the hold
    // The missiles are back at their rest places with their flames out.
    EXPECT_EQ(m->_missileList[1]->transform().localPosition, Vector3(1.5f, -0.5f, 1.0f));
    EXPECT_FALSE(m->_missileList[1]->FindChild("Flame")->activeSelf());

    RunFor(2.1);  // the enemy flies back in
    EXPECT_TRUE(m->_Enemy->GetChild(0)->activeSelf());
    EXPECT_FALSE(m->_Enemy->GetChild(2)->GetChild(0)->activeSelf());
    EXPECT_TRUE(m->_isAction);
    engine().RunUntil([&] { return !m->_isAction; }, 5);
    // About 6 s busy from the tick at 5 s.
    EXPECT_EQ(EnemyAt(), Vector3(0, 2.5f, 65));
    EXPECT_FALSE(m->_MissileLockOn);
    EXPECT_EQ(log.Count("Lv_5"), 1);
    EXPECT_EQ(m->_currentScore, 25);
}

TEST_F(JetTest, BandLessTheSceneOnlyFliesItsIntro) {
    BasicObject::bTesting = true;
    band->curScore = 5;
    platform::LogCapture log;
    ASSERT_TRUE(Press("StartButton"));
    RunFor(30);
    EXPECT_FALSE(m->_isAction);
    EXPECT_EQ(m->_currentScore, 0);
    EXPECT_EQ(TextOf("ScoreText"), "0");
    EXPECT_EQ(log.Count("Lv_"), 0);
    EXPECT_EQ(EnemyAt(), Vector3(0, 2.5f, 65));
}

}  // namespace
