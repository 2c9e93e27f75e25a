// The character controller against box walls: stopping, sliding, corridors, ground, and
// triggers met by a move.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/CharacterController.h"

using namespace platform;

namespace {

class CharacterControllerTest : public PhysicsFixture {
protected:
    CharacterController* Runner(Vector3 at) {
        auto* g = GameObject::Create("Runner");
        g->transform().localPosition = at;
        auto* cc = g->AddComponent<CharacterController>();
        cc->radius = 0.5f;
        cc->height = 2.0f;
        return cc;
    }
};

TEST_F(CharacterControllerTest, WallStopsAStraightMoveAndADiagonalOneSlidesAlongIt) {
    Box("Wall", {5, 1, 0}, {1, 4, 40});  // face at x = 4.5
    CharacterController* cc = Runner({0, 1, 0});
    CollisionFlags f = cc->Move({10, 0, 0});
    EXPECT_NEAR(cc->transform().position().x, 4.0f, 1e-3f);
    EXPECT_EQ(f, CollidedSides);
    EXPECT_FALSE(cc->isGrounded());
    // Into the wall at 45 degrees: the move along the wall goes on.
    f = cc->Move({3, 0, 3});
    EXPECT_NEAR(cc->transform().position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(cc->transform().position().z, 3.0f, 1e-3f);
    // Away from the wall: free.
    EXPECT_EQ(cc->Move({-1, 0, 0}), CollisionNone);
    EXPECT_NEAR(cc->transform().position().x, 3.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, ThinWallHoldsAFastMoveAndTurnedWallsHoldToo) {
    Box("Thin", {0, 1, 5}, {10, 4, 0.1f});
    auto* turned = Box("Turned", {20, 1, 5}, {40, 4, 0.5f});
    turned->transform().localRotation = math::Euler(0, 30, 0);
    CharacterController* a = Runner({0, 1, 0});
    a->Move({0, 0, 50});
    EXPECT_NEAR(a->transform().position().z, 5 - 0.05f - 0.5f, 1e-3f);
    CharacterController* b = Runner({20, 1, 0});
    b->Move({0, 0, 20});
    // Stopped by the turned wall, pushed along it: still on the near side of its plane.
    Vector3 local = turned->transform().InverseTransformPoint(b->transform().position());
    EXPECT_LE(local.z, -0.25f - 0.5f + 1e-3f);
}

TEST_F(CharacterControllerTest, CorridorKeepsTheRunnerBetweenItsWalls) {
    Box("Left", {-1.2f, 1, 0}, {0.4f, 4, 40});
    Box("Right", {1.2f, 1, 0}, {0.4f, 4, 40});
    Box("End", {0, 1, 10}, {4, 4, 0.4f});
    CharacterController* cc = Runner({0, 1, 0});
    for (int i = 0; i < 120; ++i) cc->Move(Vector3(0.3f, 0, 1.0f) * 0.25f);  // pressing right and ahead
    Vector3 p = cc->transform().position();
    EXPECT_NEAR(p.x, 1.0f - 0.5f, 1e-3f);
    EXPECT_NEAR(p.z, 10 - 0.2f - 0.5f, 1e-3f);
}

TEST_F(CharacterControllerTest, FloorMakesItGroundedAndSwitchedOffItDoesNothing) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    CharacterController* cc = Runner({0, 3, 0});
    EXPECT_EQ(cc->Move({0, -5, 0}), CollidedBelow);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform().position().y, 1.0f, 1e-3f);
    cc->Move({1, 0, 0});
    EXPECT_FALSE(cc->isGrounded());
    cc->SetEnabled(false);
    EXPECT_EQ(cc->Move({5, 0, 0}), CollisionNone);
    EXPECT_NEAR(cc->transform().position().x, 1.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, MoveThroughATriggerReportsItEvenWhenItLeavesBeforeTheStep) {
    auto* item = Box("Item", {0, 1, 3}, {0.5f, 0.5f, 0.5f}, true);
    auto* itemLog = item->AddComponent<ContactLog>();
    CharacterController* cc = Runner({0, 1, 0});
    auto* runnerLog = cc->gameObject()->AddComponent<ContactLog>();
    engine().RunFrames(1);
    cc->Move({0, 0, 6});  // passes the item within one frame, not blocked by it
    EXPECT_NEAR(cc->transform().position().z, 6.0f, 1e-4f);
    RunFor(0.1);
    EXPECT_EQ(itemLog->events, (std::vector<std::string>{"TriggerEnter:Runner", "TriggerExit:Runner"}));
    EXPECT_EQ(runnerLog->events, (std::vector<std::string>{"TriggerEnter:Item", "TriggerExit:Item"}));
    // Standing in a trigger: Stay each step.
    cc->Move({0, 0, -3});
    RunFor(0.1);
    EXPECT_EQ(itemLog->events.back(), "TriggerEnter:Runner");
    EXPECT_GE(itemLog->stays, 4);
}

}  // namespace
