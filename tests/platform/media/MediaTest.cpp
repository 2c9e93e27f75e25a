#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/media/Animator.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/VideoPlayer.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class Archer : public Component {
public:
    int launched = 0;
    Archer() { RegisterMethod("ArrowLaunched", &Archer::ArrowLaunched); }
    void ArrowLaunched() { ++launched; }
};

class MediaTest : public EngineFixture {};

TEST_F(MediaTest, ScriptedAnimationEventsReachTheObjectsComponentsInGameTime) {
    auto* go = GameObject::Create("archer");
    auto* archer = go->AddComponent<Archer>();
    auto* anim = go->AddComponent<Animator>();
    anim->AddEvent({"ToShoot", 0.5, "ArrowLaunched"});
    anim->SetTrigger("ToShoot");
    EXPECT_TRUE(anim->IsTriggerSet("ToShoot"));
    Time::SetTimeScale(0.001);
    RunFor(10);
    EXPECT_EQ(archer->launched, 0);
    Time::SetTimeScale(1);
    RunFor(0.5);
    EXPECT_EQ(archer->launched, 1);
    EXPECT_FALSE(anim->IsTriggerSet("ToShoot"));
}

TEST_F(MediaTest, VideoEndsAtItsLengthOverTheSpeedAndLoopsWhenAsked) {
    auto* vp = GameObject::Create("video")->AddComponent<VideoPlayer>();
    vp->clip = MakeAsset<VideoClip>("meditation");
    vp->clip->length = 10;
    int ends = 0;
    vp->loopPointReached.Subscribe([&](VideoPlayer*) { ++ends; });
    vp->Play();
    RunFor(4);
    vp->SetPlaybackSpeed(2.0);  // 6 s of clip left take 3 s
    RunFor(2.9);
    EXPECT_EQ(ends, 0);
    EXPECT_NEAR(vp->time(), 9.8, 1e-6);
    RunFor(0.2);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(vp->isPlaying());
    vp->isLooping = true;
    vp->SetTime(0);
    vp->Play();
    RunFor(10.1);
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(vp->isPlaying());
}

TEST_F(MediaTest, ParticleStopIsNotifiedOnceWhetherEndedOrStopped) {
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    int stops = 0;
    ps->onStopped.Subscribe([&] { ++stops; });
    ps->duration = 2;
    ps->Play();
    RunFor(2.1);
    ps->Stop();
    EXPECT_EQ(stops, 1);
    ps->Play();
    ps->Stop();
    RunFor(3);
    EXPECT_EQ(stops, 2);
}

}  // namespace
