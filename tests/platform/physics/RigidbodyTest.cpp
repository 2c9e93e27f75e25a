// Rigid body motion on the fixed step of the game clock: gravity, forces by mode, drag,
// kinematic bodies, and the step following the time scale.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/PhysicsWorld.h"

using namespace platform;

namespace {

class RigidbodyTest : public PhysicsFixture {};

// One second of game time at a fixed step of 0.02 s gives 50 steps, so both the step count and the
// distance fallen can be worked out exactly.
TEST_F(RigidbodyTest, FreeFallTakesFiftyStepsPerGameSecond) {
    auto* g = GameObject::Create("Body");
    auto* rb = g->AddComponent<Rigidbody>();
    auto* kin = GameObject::Create("Kinematic")->AddComponent<Rigidbody>();
    kin->isKinematic = true;
    kin->velocity = {1, 0, 0};
    // The count is read before and after, so the test relies on the difference and not on where
    // the counter starts.
    auto before = PhysicsWorld::Current().StepCount();
    RunFor(1.0);
    EXPECT_EQ(PhysicsWorld::Current().StepCount() - before, 50u);
    // Semi-implicit Euler: v = n g dt, y = g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(rb->velocity.y, -9.81f, 1e-3f);
    // With n = 50 this is -9.81 * 0.0004 * 1275, about -5.003. The exact integral would give
    // -4.905, so the check also pins down the integration scheme.
    EXPECT_NEAR(g->transform().position().y, -9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
    // A kinematic body is not carried along by its velocity, even when one has been set.
    EXPECT_EQ(kin->transform().position(), Vector3(0, 0, 0));

    // A popup's time scale slows the step with the game clock.
    Time::SetTimeScale(0.001);
    // Ten real seconds at scale 0.001 are 0.01 s of game time, half a step, so no step falls due.
    before = PhysicsWorld::Current().StepCount();
    RunFor(10.0);
    EXPECT_EQ(PhysicsWorld::Current().StepCount() - before, 0u);
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndTime) {
    struct Case {
        ForceMode mode;
        Vector3 afterOneStep;  // with force (10, 0, 0), mass 2, one 0.02 s step
    };
    // Force gives 10 * 0.02 / 2 = 0.1 and Acceleration leaves out the mass, 10 * 0.02 = 0.2.
    // Impulse leaves out the time, 10 / 2 = 5, and VelocityChange leaves out both.
    Case cases[] = {
        {ForceMode::Force, {0.1f, 0, 0}},
        {ForceMode::Acceleration, {0.2f, 0, 0}},
        {ForceMode::Impulse, {5, 0, 0}},
        {ForceMode::VelocityChange, {10, 0, 0}},
    };
    // With automatic stepping off, the world advances just by the Simulate calls below, so each
    // one is exactly one step.
    Physics::autoSimulation = false;
    for (const Case& c : cases) {
        auto* rb = GameObject::Create("Body")->AddComponent<Rigidbody>();
        rb->mass = 2;
        rb->useGravity = false;
        rb->AddForce({10, 0, 0}, c.mode);
        Physics::Simulate(0.02f);
        EXPECT_NEAR(rb->velocity.x, c.afterOneStep.x, 1e-5f) << static_cast<int>(c.mode);
        Physics::Simulate(0.02f);  // a force lasts one step; an impulse stays in the velocity
        EXPECT_NEAR(rb->velocity.x, c.afterOneStep.x, 1e-5f);
        rb->isKinematic = true;
        rb->AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(rb->velocity.x, c.afterOneStep.x, 1e-5f);  // a kinematic body takes none
    }
}

TEST_F(RigidbodyTest, DragSlowsAndExplosionPushesAwayWeakerWithDistance) {
    Physics::autoSimulation = false;
    auto* rb = GameObject::Create("Body")->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->drag = 5;
    rb->velocity = {10, 0, 0};
    Physics::Simulate(0.02f);
    // One step of drag scales the velocity by 1 - 5 * 0.02 = 0.9.
    EXPECT_NEAR(rb->velocity.x, 9.0f, 1e-4f);

    auto* nearBody = GameObject::Create("Near")->AddComponent<Rigidbody>();
    nearBody->transform().localPosition = {1, 0, 0};
    auto* farBody = GameObject::Create("Far")->AddComponent<Rigidbody>();
    farBody->transform().localPosition = {0, 0, -3};
    auto* outside = GameObject::Create("Outside")->AddComponent<Rigidbody>();
    outside->transform().localPosition = {0, 5, 0};
    // The push falls off linearly to zero at radius 4. At distance 1 it is 10 * (1 - 1/4) = 7.5
    // along +X, at distance 3 it is 2.5 along -Z, and distance 5 is out of reach. Impulse mode
    // changes the velocity at once, so no Simulate call is needed before the checks.
    for (auto* b : {nearBody, farBody, outside}) b->AddExplosionForce(10, {0, 0, 0}, 4, 0, ForceMode::Impulse);
    EXPECT_NEAR(nearBody->velocity.x, 7.5f, 1e-4f);
    EXPECT_NEAR(farBody->velocity.z, -2.5f, 1e-4f);
    EXPECT_EQ(outside->velocity, Vector3(0, 0, 0));
}

TEST_F(RigidbodyTest, SpinTurnsTheBodyUnlessFrozen) {
    Physics::autoSimulation = false;
    auto* rb = GameObject::Create("Body")->AddComponent<Rigidbody>();
    rb->useGravity = false;
    // Any angular drag would eat into the spin, and the quarter turn would fall short.
    rb->angularDrag = 0;
    rb->angularVelocity = {0, math::kPi / 2, 0};  // a quarter turn per second
    // Fifty steps of 0.02 s make one second, which turns forward from +Z to +X.
    for (int i = 0; i < 50; ++i) Physics::Simulate(0.02f);
    EXPECT_NEAR(rb->transform().forward().x, 1.0f, 1e-3f);
    rb->freezeRotation = true;
    Physics::Simulate(0.02f);
    // The step clears spin the body already had; freezing does more than block new turning.
    EXPECT_EQ(rb->angularVelocity, Vector3(0, 0, 0));
}

TEST_F(RigidbodyTest, SameSceneRunsToTheSameBits) {
    auto run = [this] {
        // Both runs must start from the same state, so the engine and settings are reset here and
        // not just in SetUp. Objects of the previous run must not be used after this, which is why
        // run returns plain floats.
        Engine::Reset();
        Physics::ResetSettings();
        Box("Floor", {0, -1, 0}, {20, 1, 20});
        Box("Wall", {3, 1, 0}, {1, 4, 20});
        std::vector<Rigidbody*> balls;
        for (int i = 0; i < 5; ++i) {
            auto* b = Ball("Ball" + std::to_string(i), {-2.0f + 0.7f * i, 2.0f + i, 0.3f * i}, 0.3f);
            b->GetComponent<SphereCollider>()->bounciness = 0.6f;
            auto* rb = b->GetComponent<Rigidbody>();
            rb->velocity = {6, 0, 0.5f * i};
            balls.push_back(rb);
        }
        RunFor(3.0);
        std::vector<float> out;
        for (auto* rb : balls)
            for (int k = 0; k < 3; ++k) out.push_back(rb->transform().position()[k]);
        return out;
    };
    auto first = run();
    auto second = run();
    // Compares floats for exact equality on purpose: a tolerance would hide a result that depends
    // on leftover state or on iteration order.
    EXPECT_EQ(first, second);
}

}  // namespace
