// The dart game on the virtual clock with real rays: the scatter by level (seeded), the ring
// a dart lands on, the timeline of a throw, misses that use no dart, and the twentieth dart.
#include <gtest/gtest.h>

#include <cmath>

#include "games/cognitive/dart/DartSceneManager.h"
#include "games/cognitive/dart/DartScoreControl.h"
#include "platform/engine/Random.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Screen.h"
#include "scenes/DartSceneAsset.h"
#include "session/SessionFixture.h"

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

// Drives the dart scene on the virtual clock, from a touch on the screen to the score it adds. A
// test sets the band's level, starts the training and touches a pixel worked out from a point in
// the room. The scene scatters that pixel by level, casts a ray through it and flies the dart to
// the hit. Checks then read the manager's public state at set times, so waits between touches must
// outlast a throw, during which touches are ignored.
class DartTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        // Physics settings are static, so values changed by an earlier test would otherwise carry
        // over into these rays.
        platform::Physics::ResetSettings();
        engine().RegisterScene(DartSceneAsset::kBuildIndex, DartSceneAsset::kName, &DartSceneAsset::Build);
        engine().LoadSceneNow(DartSceneAsset::kBuildIndex);
        RunFrames(1);
        m = GameObject::FindObjectOfType<DartSceneManager>();
        ASSERT_NE(m, nullptr);
    }
    // The level must be set before the button is pressed, since the second that follows lets the
    // training take it up before any dart is thrown.
    void Start(double level) {
        band->curScore = level;
        engine().RunFor(3.0);  // the camera's glide ends
        ASSERT_TRUE(Press("StartButton"));
        engine().RunFor(1.0);
    }
    // The depth in z is dropped because a touch has only a place on the screen.
    Vector2 PixelOf(const Vector3& world) {
        Vector3 px = m->mainCam->WorldToScreenPoint(world);
        return {px.x, px.y};
    }
    // The pointer is reported down before the press so that the handler finds the new position. A
    // failed assertion here leaves only this helper; the calling test runs on.
    void TouchPixel(Vector2 px) {
        platform::PointerInput::ReportPointerDown(px);
        ASSERT_TRUE(Press("TouchArea"));
        platform::PointerInput::ReportPointerUp(px);
    }
    // Where a ray through a pixel of the main camera meets the room.
    bool Meets(Vector2 px, platform::RaycastHit& hit) {
        return platform::Physics::Raycast(m->mainCam->ScreenPointToRay(px), hit, 100);
    }
    // Becomes null once the dart has been removed, which tests use to see that a throw is over or
    // never began.
    GameObject* Dart() { return m->dart.get(); }
    const std::vector<std::string>& Played() { return m->audioSource->played; }

    DartSceneManager* m = nullptr;
};

TEST_F(DartTest, SceneGlidesTheCameraInAndShowsTwentyDarts) {
    EXPECT_EQ(m->trainName, "VO-Concentration2");
    EXPECT_EQ(TextOf("DartCntText"), "20");
    Vector3 p = m->mainCam->transform().localPosition;
    EXPECT_GT(p.x, 7.98f - 1e-4f);
    EXPECT_LT(p.x, 8.92f);
    engine().RunFor(3.0);
    EXPECT_NEAR(m->mainCam->transform().localPosition.x, 8.92f, 1e-4f);
    EXPECT_FALSE(m->bShootable);
}

TEST_F(DartTest, ScatterFactorAndAngleVector) {
    struct Case {
        double level;
        float factor;
    };
    // Upper bounds belong to their band: 1 still gives 3, while 1.5 already gives 2. Exact
    // comparison is fine because floats hold all these factors exactly.
    for (Case c : {Case{-1, 4}, Case{0, 4}, Case{0.5, 3}, Case{1, 3}, Case{1.5, 2}, Case{2, 2}, Case{2.5, 1.5},
                   Case{3, 1.5}, Case{3.5, 1}, Case{4, 1}, Case{4.01, 0}, Case{5, 0}})
        EXPECT_EQ(DartSceneManager::ScatterFactor(c.level), c.factor) << c.level;
    struct Angle {
        float deg;
        Vector2 v;
    };
    // Angles run counter-clockwise from +x. A tolerance is needed since sine and cosine in floats
    // do not give exact zeros at the quarter turns.
    for (Angle a : {Angle{0, {1, 0}}, Angle{90, {0, 1}}, Angle{180, {-1, 0}}, Angle{270, {0, -1}},
                    Angle{45, {std::sqrt(0.5f), std::sqrt(0.5f)}}}) {
        Vector2 v = DartSceneManager::Vector2FromAngle(a.deg);
        EXPECT_NEAR(v.x, a.v.x, 1e-5f) << a.deg;
        EXPECT_NEAR(v.y, a.v.y, 1e-5f) << a.deg;
    }
}

TEST_F(DartTest, TopLevelHitsWhereTouchedAndTheThrowRunsItsTimeline) {
    Start(5);
    Vector3 bull = DartSceneAsset::BoardCentre();
    TouchPixel(PixelOf(bull));
    ASSERT_NE(Dart(), nullptr);
    EXPECT_FALSE(m->bShootable);
    EXPECT_EQ(m->shotDartCnt, 1);
    EXPECT_EQ(Played().back(), "DartThrown");
    // The flight points rise above the straight line and end on the hit point.
    Vector3 from = Obj("DartSpawnPos")->transform().position();
    // There are ten flight points, the last at index 9 being the hit, so index 4 is the fifth of
    // ten legs, or halfway. It is lifted 0.15 above the straight line.
    EXPECT_NEAR(m->flyingPoses[4].y, (from + (bull - from) * 0.5f).y + 0.15f, 1e-3f);
    EXPECT_LT(glm::length(m->flyingPoses[9] - bull), 1e-3f);
    // A touch during the throw does nothing.
    TouchPixel(PixelOf(bull));
    EXPECT_EQ(m->shotDartCnt, 1);

    engine().RunFor(0.4);  // ten legs of 0.028 s
    EXPECT_LT(glm::length(Dart()->transform().position() - bull), 1e-3f);
    EXPECT_EQ(Played().back(), "DartHit");
    engine().RunFor(1.5);  // close-up
    EXPECT_FALSE(Shown("Main Camera"));
    EXPECT_TRUE(Shown("CloseUpCamera"));
    // At 1.9 s after the touch the close-up is already shown but the points are not yet added;
    // they arrive by 2.9 s.
    EXPECT_EQ(BasicSceneManager::gameScore, 0);
    engine().RunFor(1.0);
    EXPECT_EQ(BasicSceneManager::gameScore, 50);
    EXPECT_FALSE(m->bShootable);
    engine().RunFor(2.0);
    EXPECT_TRUE(m->bShootable);
    // The shown count drops only when the next throw is allowed, by 4.9 s, although shotDartCnt
    // rose at the touch.
    EXPECT_EQ(TextOf("DartCntText"), "19");
    EXPECT_TRUE(Shown("Main Camera"));
    EXPECT_FALSE(Shown("CloseUpCamera"));
    RunFrames(1);
    EXPECT_EQ(Dart(), nullptr);
}

TEST_F(DartTest, LowLevelScattersByThirtyTwoHundredFifthsOfTheScreenHeight) {
    Start(0);
    const int seed = 77;
    platform::Random::InitState(seed);
    // This must be the same draw that the throw makes first, with the same range, or the predicted
    // aim and the real one part.
    const float angle = static_cast<float>(platform::Random::Range(0, 360));
    // Level 0 has factor 4. On a screen 1050 pixels high the aim would move 1050 x 32 / 105 = 320
    // pixels from the touch.
    const float r = static_cast<float>(platform::Screen::height()) * 32.0f / 105.0f;
    Vector2 touch = PixelOf(DartSceneAsset::BoardCentre() + Vector3(0.3f, -0.2f, 0));
    Vector2 aim = touch + r * DartSceneManager::Vector2FromAngle(angle);
    platform::RaycastHit expected;
    ASSERT_TRUE(Meets(aim, expected)) << "pick a seed whose aim lands in the room";
    // Drawing the angle above advanced the generator, so it is seeded again to let the throw draw
    // that angle too.
    platform::Random::InitState(seed);
    TouchPixel(touch);
    ASSERT_NE(Dart(), nullptr);
    EXPECT_LT(glm::length(m->flyingPoses[9] - expected.point), 1e-3f);
    engine().RunFor(3.0);
    auto* ring = expected.gameObject()->GetComponent<DartScoreControl>();
    // The aim may land beside the board, where the object hit has no DartScoreControl and the
    // throw is worth 0.
    EXPECT_EQ(BasicSceneManager::gameScore, ring ? ring->score : 0);
}

TEST_F(DartTest, RingsScoreByTheirRadiusAndTheWallScoresNothing) {
    Start(5);
    struct Case {
        float radius;
        int score;
    };
    int total = 0;
    // With no scatter at level 5, each radius is hit exactly. The running total goes 50, 80, 85
    // and stays 85 for the wall, which still uses up a dart.
    for (Case c : {Case{0.05f, 50}, Case{0.3f, 30}, Case{0.9f, 5}, Case{1.5f, 0}}) {
        TouchPixel(PixelOf(DartSceneAsset::BoardCentre() + Vector3(c.radius, 0, 0)));
        engine().RunFor(4.9);
        total += c.score;
        EXPECT_EQ(BasicSceneManager::gameScore, total) << c.radius;
    }
    EXPECT_EQ(m->shotDartCnt, 4);
}

TEST_F(DartTest, AimThatMeetsNothingUsesNoDart) {
    Start(5);
    TouchPixel({2, 2});  // the corner of the screen shows beyond the wall
    EXPECT_EQ(m->shotDartCnt, 0);
    EXPECT_TRUE(m->bShootable);
    EXPECT_EQ(Dart(), nullptr);
    EXPECT_EQ(TextOf("DartCntText"), "20");
}

TEST_F(DartTest, TwentiethDartCountsThenTheTrainingStopsAndNoMoreDartFlies) {
    Start(5);
    Vector2 bull = PixelOf(DartSceneAsset::BoardCentre());
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(m->bShootable) << i;
        TouchPixel(bull);
        // Long enough for the throw to finish; the assertion at the top of the next round fails if
        // it has not.
        engine().RunFor(4.8);
    }
    EXPECT_EQ(m->shotDartCnt, 20);
    EXPECT_EQ(BasicSceneManager::gameScore, 1000);
    EXPECT_EQ(TextOf("DartCntText"), "0");
    // The phase ends and the score text is stored before bTraining falls, which leaves the gap
    // tested below.
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Ended);
    EXPECT_EQ(info->gameScoreStr, "1000");
    // In the half second before the training completes, a touch throws nothing.
    ASSERT_TRUE(BasicObject::bTraining);
    TouchPixel(bull);
    EXPECT_EQ(m->shotDartCnt, 20);
    engine().RunFor(1.0);
    EXPECT_FALSE(BasicObject::bTraining);
}

TEST_F(DartTest, NoThrowBeforeTheStart) {
    // Waiting out the glide leaves the missing start as the reason that the touch throws nothing.
    engine().RunFor(3.0);
    TouchPixel(PixelOf(DartSceneAsset::BoardCentre()));
    EXPECT_EQ(m->shotDartCnt, 0);
}

}  // namespace
