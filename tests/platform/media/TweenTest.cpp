// Tweens killed from their own callbacks: a killed tween applies no further value, completes at
// most once, and each of its callbacks runs at most once.
#include <gtest/gtest.h>

#include "platform/media/Tween.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class TweenKillTest : public EngineFixture {
protected:
    float value = 0;
    int completes = 0, kills = 0, updates = 0;
    Tween MakeTween(double duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, duration)
            .SetEase(Ease::Linear)
            .OnKill([this] { ++kills; });
    }
};

TEST_F(TweenKillTest, AKillFromItsOwnCompletionEndsItOnce) {
    for (bool complete : {true, false}) {
        completes = kills = 0;
        Tween t = MakeTween(0.5);
        t.OnComplete([&] {
            ++completes;
            t.Kill(complete);
        });
        RunFor(1);
        EXPECT_EQ(completes, 1) << complete;
        EXPECT_EQ(kills, 1) << complete;
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenKillTest, AKillAndCompleteFromItsOwnCompletionCalledByKillEndsItOnce) {
    Tween t = MakeTween(5);
    t.OnComplete([&] {
        ++completes;
        t.Kill(true);
    });
    t.Kill(true);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenKillTest, AKillFromTheLastUpdateEndsItWithoutItsCompletion) {
    Tween t = MakeTween(0.1);
    t.OnComplete([&] { ++completes; });
    t.OnUpdate([&] {
        ++updates;
        if (value >= 1.0f) t.Kill();
    });
    RunFor(1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenKillTest, ALoopingTweenKilledInItsUpdateStepsNoFurther) {
    // Many loops fit in one frame; the kill in the first update ends them all.
    Tween t = MakeTween(0.001).SetLoops(-1);
    t.OnUpdate([&] {
        ++updates;
        t.Kill();
    });
    engine().RunFrames(3);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(kills, 1);
    float after = value;
    engine().RunFrames(3);
    EXPECT_EQ(value, after);
}

}  // namespace
