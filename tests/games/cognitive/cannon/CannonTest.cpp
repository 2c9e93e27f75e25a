// The cannon game on the virtual clock with real shots: aiming through the main camera, strong
// straight shots and weak lobs by level, the one-second reload, rock and ground hits, the end
// when the last rock bursts, and a burst rock's debris scoring nothing more.
#include <gtest/gtest.h>

#include "games/cognitive/cannon/CannonBallController.h"
#include "games/cognitive/cannon/CannonSceneManager.h"
#include "games/cognitive/cannon/SphereCollisionController.h"
#include "platform/media/FracturedObject.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/PointerInput.h"
#include "scenes/CannonSceneAsset.h"
#include "session/SessionFixture.h"

using platform::GameObject;
using platform::Vector3;

namespace {

class CannonTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        platform::Physics::ResetSettings();
        engine().RegisterScene(CannonSceneAsset::kBuildIndex, CannonSceneAsset::kName, &CannonSceneAsset::Build);
        engine().LoadSceneNow(CannonSceneAsset::kBuildIndex);
        RunFrames(1);
        m = GameObject::FindObjectOfType<CannonSceneManager>();
        ASSERT_NE(m, nullptr);
    }
    // Starts the training and runs to the first tick, which reads `level`.
    void Start(double level) {
        band->curScore = level;
        ASSERT_TRUE(Press("StartButton"));
        engine().RunFor(1.0);
    }
    // A touch of the play area at the screen point of a world point.
    void TouchAt(const Vector3& world) {
        Vector3 px = platform::Camera::main()->WorldToScreenPoint(world);
        TouchPixel({px.x, px.y});
    }
    void TouchPixel(platform::Vector2 px) {
        platform::PointerInput::ReportPointerDown(px);
        ASSERT_TRUE(Press("TouchArea"));
        platform::PointerInput::ReportPointerUp(px);
    }
    GameObject* FlyingBall() {
        for (GameObject* g : GameObject::FindGameObjectsWithTag("CannonBall"))
            if (g->name == "CannonBall(Clone)") return g;
        return nullptr;
    }
    static SphereCollisionController* Sphere(int rock) {
        return BasicObject::getChildObject(Obj("Rock" + std::to_string(rock)), "CollisionSphere")
            ->GetComponent<SphereCollisionController>();
    }
    static int Effects() { return Obj("EffectContainer")->childCount(); }
    static Vector3 RockAt(int rock) { return CannonSceneAsset::RockPositions()[static_cast<std::size_t>(rock - 1)]; }

    CannonSceneManager* m = nullptr;
};

TEST_F(CannonTest, SceneNamesItsTrainingAndShowsTheBestScore) {
    EXPECT_EQ(m->trainName, "VO-Concentration1");
    EXPECT_EQ(m->ynGame, "y");
    EXPECT_EQ(m->gameObject()->name, "CannonSceneManager");
}

TEST_F(CannonTest, StrongShotFliesStraightWithTrailAndBurstsTheRock) {
    Start(3);
    TouchAt(RockAt(2));
    GameObject* ball = FlyingBall();
    ASSERT_NE(ball, nullptr);
    auto* rb = ball->GetComponent<platform::Rigidbody>();
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_FALSE(rb->useGravity);
    EXPECT_NEAR(glm::length(rb->velocity), 100.0f, 1e-3f);
    EXPECT_TRUE(ball->FindChild("ContactTail")->activeSelf());
    // Aimed from the muzzle at the sphere's surface under the touch.
    Vector3 dir = glm::normalize(RockAt(2) - CannonSceneAsset::MuzzlePosition());
    EXPECT_GT(glm::dot(glm::normalize(rb->velocity), dir), 0.99f);
    engine().RunFor(0.5);
    EXPECT_TRUE(Sphere(2)->isExploded());
    EXPECT_FALSE(Obj("Rock2")->FindChild("CollisionSphere")->GetComponent<platform::Collider>()->enabled());
    auto* rock = Obj("Rock2")->FindChild("FracturedRock")->GetComponent<platform::FracturedObject>();
    EXPECT_EQ(rock->explodeCount(), 1);
    EXPECT_EQ(BasicSceneManager::gameScore, 10);
    EXPECT_EQ(TextOf("CurScoreText"), "10");
    ASSERT_EQ(Effects(), 1);  // where the rock was met (its sphere or a piece in it)
    EXPECT_LT(glm::length(Obj("EffectContainer")->GetChild(0)->transform().localPosition - RockAt(2)),
              CannonSceneAsset::kRockSphereRadius);
    // The ball burst: its contact part is gone, the rest goes at its 4-s timer.
    ASSERT_NE(FlyingBall(), nullptr);
    EXPECT_EQ(FlyingBall()->FindChild("BallContact"), nullptr);
    engine().RunFor(4.0);
    EXPECT_EQ(FlyingBall(), nullptr);
}

TEST_F(CannonTest, WeakShotFallsUnderGravityAndBurstsOnTheGround) {
    Start(0.5);
    TouchAt(RockAt(4));
    GameObject* ball = FlyingBall();
    ASSERT_NE(ball, nullptr);
    auto* rb = ball->GetComponent<platform::Rigidbody>();
    EXPECT_TRUE(rb->useGravity);
    EXPECT_NEAR(glm::length(rb->velocity), 15.0f, 1e-3f);
    EXPECT_FALSE(ball->FindChild("ContactTail")->activeSelf());
    engine().RunFor(1.5);
    EXPECT_EQ(BasicSceneManager::gameScore, 0);
    EXPECT_FALSE(Sphere(4)->isExploded());
    ASSERT_EQ(Effects(), 1);
    EXPECT_NEAR(Obj("EffectContainer")->GetChild(0)->transform().localPosition.y, CannonSceneAsset::kBallRadius, 0.05f);
}

TEST_F(CannonTest, LobAimedAboveANearRockCanReachIt) {
    Start(0);
    // At 15 units a second a lob reaches the nearest rock (15.2 out at muzzle height) when
    // launched with a slope of 0.379 (about 21 degrees): aim at the backdrop along that line.
    Vector3 muzzle = CannonSceneAsset::MuzzlePosition();
    Vector3 rock = RockAt(1);
    Vector3 flat = glm::normalize(Vector3(rock.x, 0, rock.z) - Vector3(muzzle.x, 0, muzzle.z));
    float d = (39.5f - muzzle.z) / flat.z;  // to the backdrop's face
    TouchAt(muzzle + flat * d + Vector3(0, 0.379f * d, 0));
    engine().RunFor(3.0);
    EXPECT_TRUE(Sphere(1)->isExploded());
    EXPECT_EQ(BasicSceneManager::gameScore, 10);
}

TEST_F(CannonTest, TouchesWithinOneSecondFireNothingAndATouchOnNothingOnlyFloats) {
    Start(2);
    // The sky above the backdrop meets nothing: the ball stays at the muzzle without gravity.
    TouchPixel({960, 1079});
    platform::Ref<GameObject> first = FlyingBall();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetComponent<platform::Rigidbody>()->velocity, Vector3(0, 0, 0));
    engine().RunFor(0.5);
    TouchAt(RockAt(3));
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("CannonBall").size(), 2u);  // root and contact of one ball
    engine().RunFor(0.6);
    TouchAt(RockAt(3));
    engine().RunFor(0.5);
    EXPECT_TRUE(Sphere(3)->isExploded());
    // The floating ball (nudged by the next ball at the muzzle, a contact between two balls that
    // counts for nothing) is removed 4 s after it was fired.
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->GetComponent<CannonBallController>()->bExploded);
    engine().RunFor(2.5);
    EXPECT_FALSE(first);
}

TEST_F(CannonTest, NoShotBeforeTheStart) {
    TouchAt(RockAt(1));
    EXPECT_EQ(FlyingBall(), nullptr);
}

TEST_F(CannonTest, DebrisOfABurstRockScoresNothingMore) {
    Start(3);
    TouchAt(RockAt(5));
    engine().RunFor(0.5);
    ASSERT_TRUE(Sphere(5)->isExploded());
    ASSERT_EQ(BasicSceneManager::gameScore, 10);
    // The pieces lie where they were (held kinematic for this check) when the next ball comes.
    GameObject* rockBody = Obj("Rock5")->FindChild("FracturedRock");
    for (int i = 0; i < rockBody->childCount(); ++i) {
        auto* rb = rockBody->GetChild(i)->GetComponent<platform::Rigidbody>();
        rb->isKinematic = true;
        rb->velocity = {0, 0, 0};
        rockBody->GetChild(i)->transform().localPosition = {0, 0, 0};
    }
    engine().RunFor(0.6);
    TouchAt(RockAt(5));
    engine().RunFor(0.5);
    EXPECT_EQ(BasicSceneManager::gameScore, 10);
    EXPECT_EQ(Effects(), 2);  // the second ball burst there all the same
    EXPECT_EQ(rockBody->GetComponent<platform::FracturedObject>()->explodeCount(), 1);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Running);
}

TEST_F(CannonTest, LastRockStopsTheTrainingBeforeItsCountdown) {
    Start(4);
    for (int rock = 1; rock <= 5; ++rock) {
        TouchAt(RockAt(rock));
        engine().RunFor(1.0);
    }
    EXPECT_EQ(BasicSceneManager::gameScore, 50);
    EXPECT_NE(m->trainPhase(), TrainSceneManager::TrainPhase::Running);
    EXPECT_GT(m->iTrainSec, 290);  // long before the countdown's end
    EXPECT_EQ(info->gameScoreStr, "50");
    engine().RunFor(1.0);
    EXPECT_FALSE(BasicObject::bTraining);
    EXPECT_EQ(server->sent.size(), 1u);
}

TEST_F(CannonTest, BallStillFlyingAtTheEndScoresNothing) {
    Start(1);
    // Stopped while the ball is on its way (it needs a quarter second to the rock).
    TouchAt(RockAt(5));
    m->StopButtonClicked();
    engine().RunFor(0.5);
    EXPECT_TRUE(Sphere(5)->isExploded());
    EXPECT_EQ(BasicSceneManager::gameScore, 0);
    EXPECT_EQ(info->gameScoreStr, "0");
}

}  // namespace
