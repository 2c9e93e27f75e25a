// Solid contacts and triggers of the fixed step: landing and resting, bouncing, no tunnelling
// at speed, Enter/Stay/Exit on both sides (and on the rigid body's object above a child
// collider), and pairs that end by switching off or destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"

using namespace platform;

namespace {

// Runs small scenes through the fixed step and checks where bodies end up and which contact
// messages their objects receive. A test builds its colliders, attaches a ContactLog to the
// objects it wants to listen on, sets starting velocities and then calls RunFor. The logs have to
// be in place before that call, since Enter comes once per pair and a late log would miss it.
// Tests about speed or messages set gravity to zero, so that contacts alone can change a velocity.
class ContactTest : public PhysicsFixture {
protected:
    // Counts exact matches of the whole string, event and object name together; used where one
    // event matters and the rest of the log does not.
    static int Count(const ContactLog* log, const std::string& e) {
        return static_cast<int>(std::count(log->events.begin(), log->events.end(), e));
    }
};

TEST_F(ContactTest, BallLandsOnTheFloorAndRestsThere) {
    auto* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto* floorLog = floor->AddComponent<ContactLog>();
    auto* ball = Ball("Ball", {0, 3, 0}, 0.5f);
    auto* log = ball->AddComponent<ContactLog>();
    RunFor(3.0);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    // Gravity adds about 0.2 to the speed in one 0.02 s step, so the tolerance leaves room for one
    // step's worth in a resting body.
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity.y, 0.0f, 0.25f);
    EXPECT_EQ(log->events, std::vector<std::string>{"CollisionEnter:Floor"});
    EXPECT_EQ(floorLog->events, std::vector<std::string>{"CollisionEnter:Ball"});
    // The fall takes about 0.7 s of the 3 s, which leaves over 100 steps of resting contact.
    EXPECT_GT(log->stays, 50);
    // The landing speed of a 3 m fall, and the normal pointing up at the ball.
    ASSERT_EQ(log->collisions.size(), 1u);
    const Collision& c = log->collisions[0];
    // The ball's lowest point starts at 3 - 0.5 = 2.5 above the floor's top at y = 0, so the speed
    // is sqrt(2 * 9.81 * 2.5), about 7.0, negative because the ball moves down.
    EXPECT_NEAR(c.relativeVelocity.y, -std::sqrt(2 * 9.81f * 2.5f), 0.3f);
    ASSERT_EQ(c.contactCount(), 1);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
    // Lifted away: the contact ends.
    ball->GetComponent<Rigidbody>()->velocity = {0, 10, 0};
    // After 0.2 s the ball is about 1.8 higher and still rising, so it cannot land again and add a
    // second pair.
    RunFor(0.2);
    EXPECT_EQ(Count(log, "CollisionExit:Floor"), 1);
}

TEST_F(ContactTest, EveryShapeComesToRestOnItsSurface) {
    struct Case {
        const char* name;
        float restY;
    };
    Box("Floor", {0, -0.5f, 0}, {40, 1, 10});
    auto* box = GameObject::Create("Box");
    box->AddComponent<BoxCollider>();
    auto* edge = GameObject::Create("Edge");  // a box on its edge (no torque: it stays so)
    edge->AddComponent<BoxCollider>();
    edge->transform().localRotation = math::Euler(0, 0, 45);
    auto* cap = GameObject::Create("Capsule");
    cap->AddComponent<CapsuleCollider>();  // r 0.5, height 2, upright
    auto* lying = GameObject::Create("Lying");
    // Direction 0 lays the capsule on its side, so its radius and not its half height decides
    // where it rests.
    lying->AddComponent<CapsuleCollider>()->direction = 0;
    auto* ball = Ball("Ball", {0, 0, 0}, 0.5f, false);
    float x = -15;
    // All five get their body here, in lanes 6 apart from x = -15 to 9: inside the floor's -20 to
    // 20 and too far apart to touch each other.
    for (auto* g : {box, edge, cap, lying, ball}) {
        g->transform().localPosition = {x, 4, 0};
        g->AddComponent<Rigidbody>();
        x += 6;
    }
    RunFor(4.0);
    // Height of the centre at rest. The edge case is half the diagonal of a unit square, sqrt(0.25
    // + 0.25) = 0.707; the upright capsule is half of its height 2.
    Case cases[] = {{"Box", 0.5f}, {"Edge", std::sqrt(0.5f)}, {"Capsule", 1.0f}, {"Lying", 0.5f}, {"Ball", 0.5f}};
    for (const Case& c : cases) {
        GameObject* g = GameObject::Find(c.name);
        EXPECT_NEAR(g->transform().position().y, c.restY, 0.02f) << c.name;
        // Catches sideways drift, which a slightly tilted contact normal would cause, above all
        // under the box on its edge.
        EXPECT_NEAR(g->GetComponent<Rigidbody>()->velocity.x, 0.0f, 1e-3f) << c.name;
    }
}

TEST_F(ContactTest, RestitutionBouncesAboveTheThresholdOnly) {
    Physics::gravity = {0, 0, 0};
    Box("Wall", {5, 0, 0}, {1, 10, 10});
    auto* fast = Ball("Fast", {0, 0, 0}, 0.5f);
    fast->GetComponent<SphereCollider>()->bounciness = 1.0f;  // averaged with the wall's 0
    fast->GetComponent<Rigidbody>()->velocity = {10, 0, 0};
    // Three units above the fast ball, so the two never meet and each touches only the wall.
    auto* slow = Ball("Slow", {0, 3, 0}, 0.5f);
    slow->GetComponent<SphereCollider>()->bounciness = 1.0f;
    slow->GetComponent<Rigidbody>()->velocity = {1.5f, 0, 0};
    RunFor(4.0);
    // Restitution is (1 + 0) / 2 = 0.5, so 10 comes back as -5. The slow ball's 1.5 lies under the
    // threshold and its bounce is dropped: it stops at the wall's face, 4.5 less its radius, x =
    // 4.
    EXPECT_NEAR(fast->GetComponent<Rigidbody>()->velocity.x, -5.0f, 1e-3f);
    EXPECT_LT(fast->transform().position().x, 0);
    EXPECT_NEAR(slow->GetComponent<Rigidbody>()->velocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(slow->transform().position().x, 4.0f, 0.01f);
}

TEST_F(ContactTest, FastSmallBallDoesNotPassThroughAThinWall) {
    Physics::gravity = {0, 0, 0};
    auto* wall = Box("Wall", {0, 0, 20}, {10, 10, 0.2f});
    auto* wallLog = wall->AddComponent<ContactLog>();
    auto* ball = Ball("Ball", {0, 0, 0}, 0.1f);
    ball->GetComponent<Rigidbody>()->velocity = {0, 0, 100};  // 2 units a step
    RunFor(0.5);
    // Unhindered, the ball would be at z = 50 by now; it overlaps the wall only between z = 19.8
    // and 20.2, a fifth of one step's travel.
    EXPECT_LT(ball->transform().position().z, 20.0f);
    EXPECT_EQ(Count(wallLog, "CollisionEnter:Ball"), 1);
}

TEST_F(ContactTest, TriggerPassReportsEnterStayExitToBothSidesAndTheBodyAboveTheCollider) {
    Physics::gravity = {0, 0, 0};
    auto* zone = Box("Zone", {0, 0, 5}, {4, 4, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    // The ball's collider sits on a child of the body.
    auto* root = GameObject::Create("BallRoot");
    auto* rb = root->AddComponent<Rigidbody>();
    auto* rootLog = root->AddComponent<ContactLog>();
    auto* part = GameObject::Create("BallPart", root);
    part->AddComponent<SphereCollider>()->radius = 0.25f;
    auto* partLog = part->AddComponent<ContactLog>();
    partLog->SetEnabled(false);  // disabled components hear contacts too
    rb->velocity = {0, 0, 5};
    RunFor(3.0);
    std::vector<std::string> seen{"TriggerEnter:Zone", "TriggerExit:Zone"};
    EXPECT_EQ(partLog->events, seen);
    EXPECT_EQ(rootLog->events, seen);
    // The zone is told of the collider's object, BallPart, not of the body's object above it.
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"TriggerEnter:BallPart", "TriggerExit:BallPart"}));
    // In the zone for (2 + 0.5) / 5 s: about 25 steps of Stay.
    EXPECT_NEAR(zoneLog->stays, 24, 2);
}

TEST_F(ContactTest, TriggerThinnerThanOneStepIsStillMet) {
    Physics::gravity = {0, 0, 0};
    // Ball and gate overlap along 0.05 + 2 * 0.2 = 0.45 units of travel, against 2 units a step,
    // yet both Enter and Exit must arrive, in that order.
    auto* gate = Box("Gate", {0, 0, 10}, {4, 4, 0.05f}, true);
    auto* log = gate->AddComponent<ContactLog>();
    auto* ball = Ball("Ball", {0, 0, 0}, 0.2f);
    ball->GetComponent<Rigidbody>()->velocity = {0, 0, 100};
    RunFor(0.5);
    EXPECT_EQ(log->events, (std::vector<std::string>{"TriggerEnter:Ball", "TriggerExit:Ball"}));
}

TEST_F(ContactTest, StaticTriggerAndStaticColliderMakeNoPair) {
    auto* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto* log = zone->AddComponent<ContactLog>();
    // The rock lies wholly inside the zone; with no rigid body on either side, even a full overlap
    // sends nothing.
    Box("Rock", {0, 0, 0}, {1, 1, 1});
    RunFor(0.5);
    EXPECT_TRUE(log->events.empty());
    EXPECT_EQ(log->stays, 0);
}

TEST_F(ContactTest, SwitchingOffEndsThePairAndDestructionEndsItSilently) {
    Physics::gravity = {0, 0, 0};
    auto* zoneA = Box("ZoneA", {0, 0, 0}, {4, 4, 4}, true);
    // Ten units from the first zone, so each ball is in one zone only and the two ways of ending a
    // pair stay apart.
    auto* zoneB = Box("ZoneB", {10, 0, 0}, {4, 4, 4}, true);
    auto* ballA = Ball("BallA", {0, 0, 0}, 0.5f);
    auto* ballB = Ball("BallB", {10, 0, 0}, 0.5f);
    auto* logA = ballA->AddComponent<ContactLog>();
    auto* logB = ballB->AddComponent<ContactLog>();
    RunFor(0.1);
    EXPECT_EQ(logA->events, std::vector<std::string>{"TriggerEnter:ZoneA"});
    EXPECT_EQ(logB->events, std::vector<std::string>{"TriggerEnter:ZoneB"});
    // The disabled collider still exists, so the ball gets an Exit naming it; for the destroyed
    // zone the ball's log must stay at its single Enter.
    zoneA->GetComponent<BoxCollider>()->SetEnabled(false);
    GameObject::Destroy(zoneB);
    RunFor(0.1);
    EXPECT_EQ(logA->events, (std::vector<std::string>{"TriggerEnter:ZoneA", "TriggerExit:ZoneA"}));
    EXPECT_EQ(logB->events, std::vector<std::string>{"TriggerEnter:ZoneB"});
    // Switched on again: a new pair.
    zoneA->GetComponent<BoxCollider>()->SetEnabled(true);
    RunFor(0.1);
    EXPECT_EQ(Count(logA, "TriggerEnter:ZoneA"), 2);
}

TEST_F(ContactTest, TwoBodiesShareTheImpulse) {
    Physics::gravity = {0, 0, 0};
    auto* a = Ball("A", {0, 0, 0}, 0.5f);
    auto* b = Ball("B", {3, 0, 0}, 0.5f);
    // Both need 1: restitution is the average of the two, and a single 1 would give 0.5 and no
    // clean swap.
    for (auto* g : {a, b}) g->GetComponent<SphereCollider>()->bounciness = 1.0f;
    a->GetComponent<Rigidbody>()->velocity = {6, 0, 0};
    RunFor(1.0);
    // Equal masses, elastic: the velocities swap.
    EXPECT_NEAR(a->GetComponent<Rigidbody>()->velocity.x, 0.0f, 1e-3f);
    EXPECT_NEAR(b->GetComponent<Rigidbody>()->velocity.x, 6.0f, 1e-3f);
}

TEST_F(ContactTest, MessageHandlerThatDeactivatesOrDestroysIsSafe) {
    // Changes both sides of the pair while its messages are being sent: the other object goes
    // inactive, then its own object is destroyed. Delivery has to recheck the receivers after each
    // handler.
    struct Popper : Component {
        void OnTriggerEnter(Collider* other) override {
            other->gameObject()->SetActive(false);
            GameObject::Destroy(gameObject());
        }
    };
    Physics::gravity = {0, 0, 0};
    auto* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    zone->AddComponent<Popper>();
    auto* ball = Ball("Ball", {0, 0, 0}, 0.5f);
    auto* log = ball->AddComponent<ContactLog>();
    RunFor(0.2);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_EQ(GameObject::Find("Zone"), nullptr);
    // An entry here would mean that the ball heard of the contact before the zone's handler ran,
    // or that it was told although inactive.
    EXPECT_TRUE(log->events.empty());  // inactive before its own message
}

}  // namespace
