// The golf relays on a small course with real contacts: the putter's animation events, the
// hole's solid contact, the out-of-bounds trigger and the layer zone reach the current training
// scene's hooks; without a training scene nothing happens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/cognitive/golf/ChangeBallLayerController.h"
#include "games/cognitive/golf/HoleInController.h"
#include "games/cognitive/golf/LimitController.h"
#include "games/cognitive/golf/PuttController.h"
#include "platform/media/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "session/SessionFixture.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// Checks that golf events on scene objects arrive as calls on the current training scene's
// manager. The fixture loads a bare training scene whose manager only records the names of the
// hooks called. Tests then add a putter, boxes and balls, let the clock run and compare the
// record, or the ball's layer, with what is expected. Relays find their target through
// BasicObject::currentTrainSceneManager, so clearing it must silence them.
constexpr int kScene = 40;

// Records calls in order, so comparing the whole list also catches a hook called twice or at the
// wrong point.
class GolfHooks : public TrainSceneManager {
public:
    std::vector<std::string> calls;
    void BallHit() override { calls.push_back("BallHit"); }
    void BallInHole() override { calls.push_back("BallInHole"); }
    void BallHitSound() override { calls.push_back("BallHitSound"); }
    void AfterSwing() override { calls.push_back("AfterSwing"); }
    void CheckPuttFail() override { calls.push_back("CheckPuttFail"); }
    void StartCameraFollow() override { calls.push_back("StartCameraFollow"); }
    void RoundFail() override { calls.push_back("RoundFail"); }
};

// Size is the full edge length: a box of size 1 at x = 2 spans 1.5 to 2.5. The trigger flag
// chooses between a solid contact and an overlap that lets the ball through.
GameObject* Box(const std::string& name, Vector3 at, Vector3 size, bool trigger) {
    GameObject* g = GameObject::Create(name);
    g->transform().localPosition = at;
    auto* c = g->AddComponent<platform::BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return g;
}

// Without gravity the ball keeps a straight line at constant speed until it hits something, so its
// arrival times can be worked out by hand.
GameObject* Ball(Vector3 at, Vector3 velocity) {
    GameObject* g = GameObject::Create("Ball");
    g->tag = "GolfBall";
    g->layer = 8;
    g->transform().localPosition = at;
    g->AddComponent<platform::SphereCollider>()->radius = 0.1f;
    auto* rb = g->AddComponent<platform::Rigidbody>();
    rb->useGravity = false;
    rb->velocity = velocity;
    return g;
}

class GolfRelayTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        platform::Physics::ResetSettings();
        engine().RegisterScene(kScene, "GolfCourse", [] {
            auto parts = TrainSceneAsset::Build();
            TrainSceneAsset::AddManager<GolfHooks>(parts);
        });
        engine().LoadSceneNow(kScene);
        RunFrames(1);
        hooks = GameObject::FindObjectOfType<GolfHooks>();
        ASSERT_NE(hooks, nullptr);
    }
    GolfHooks* hooks = nullptr;
};

TEST_F(GolfRelayTest, PutterEventsReachTheHooksOfTheSameName) {
    GameObject* putter = GameObject::Create("Putter");
    auto* anim = putter->AddComponent<platform::Animator>();
    putter->AddComponent<PuttController>();
    anim->AddEvent({"Swing", 0.2, "BallHit"});
    anim->AddEvent({"Swing", 0.25, "BallHitSound"});
    anim->AddEvent({"Swing", 0.5, "AfterSwing"});
    anim->AddEvent({"Swing", 0.6, "StartCameraFollow"});
    anim->AddEvent({"Swing", 0.9, "CheckPuttFail"});
    // The events are added before the swing is triggered, and the last, at 0.9 s, falls within the
    // one second run below.
    anim->SetTrigger("Swing");
    engine().RunFor(1.0);
    EXPECT_EQ(hooks->calls,
              (std::vector<std::string>{"BallHit", "BallHitSound", "AfterSwing", "StartCameraFollow", "CheckPuttFail"}));
}

TEST_F(GolfRelayTest, HoleTakesTheBallByContactAndTheLimitByTrigger) {
    Box("Hole", {2, 0, 0}, {0.5f, 0.5f, 0.5f}, false)->AddComponent<HoleInController>();
    Box("OutOfBounds", {0, 0, 3}, {4, 1, 0.5f}, true)->AddComponent<LimitController>();
    // Something else that is not the golf ball changes nothing.
    auto* stone = Ball({2, 0, -2}, {0, 0, 4});
    // The tag is replaced before any frame runs, so the stone never meets the hole as a golf ball.
    stone->tag = "Untagged";
    // Its surface meets the hole's face at x = 1.75 when its centre is at 1.65, after about 0.41
    // s. The stone arrives from the side at the same moment, yet the two stay clear of each other.
    Ball({0, 0, 0}, {4, 0, 0});
    engine().RunFor(1.0);
    EXPECT_EQ(hooks->calls, std::vector<std::string>{"BallInHole"});
    // Passes through the whole zone, entering at z = 2.65 and leaving at 3.35; one RoundFail shows
    // that leaving adds no second call.
    Ball({0, 0, 1}, {0, 0, 4});
    engine().RunFor(1.0);
    EXPECT_EQ(hooks->calls, (std::vector<std::string>{"BallInHole", "RoundFail"}));
}

TEST_F(GolfRelayTest, LayerZoneRedrawsTheBallWhileItIsInside) {
    auto* zone = Box("Bridge", {2, 0, 0}, {1, 1, 1}, true)->AddComponent<ChangeBallLayerController>();
    zone->LayerOnEnter = 12;
    zone->LayerOnExit = 8;
    GameObject* ball = Ball({0, 0, 0}, {2, 0, 0});
    // After 0.5 s the centre is at x = 1, short of the zone, so layer 8 is still the one Ball set.
    // It enters at about 0.7 s and leaves at about 1.3 s, when the 8 comes from LayerOnExit.
    engine().RunFor(0.5);
    EXPECT_EQ(ball->layer, 8);
    engine().RunFor(0.5);  // at x = 2
    EXPECT_EQ(ball->layer, 12);
    engine().RunFor(1.0);
    EXPECT_EQ(ball->layer, 8);
}

TEST_F(GolfRelayTest, WithoutATrainingSceneTheRelaysDoNothing) {
    // Only the shared reference is cleared. The recording manager still exists, so its empty list
    // shows that no relay reached it by another way.
    BasicObject::currentTrainSceneManager.reset();
    GameObject* putter = GameObject::Create("Putter");
    putter->AddComponent<PuttController>()->BallHit();
    Box("Hole", {2, 0, 0}, {0.5f, 0.5f, 0.5f}, false)->AddComponent<HoleInController>();
    Ball({0, 0, 0}, {4, 0, 0});
    engine().RunFor(1.0);
    EXPECT_TRUE(hooks->calls.empty());
}

}  // namespace
