// Ray casts against real shapes: where the ray enters, the normal there, the nearest collider,
// and what the query leaves out (layers, triggers, inactive and disabled colliders, a ray that
// starts inside).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

using namespace platform;

namespace {

class RaycastTest : public PhysicsFixture {};

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(RaycastTest, ShapesGiveEntryPointNormalAndDistance) {
    struct Case {
        const char* name;
        Ray ray;
        float distance;
        Vector3 normal;
    };
    // A sphere r=1 at (0,0,10), a box 2x2x2 turned 45 degrees about Y at (10,0,10),
    // a capsule (r=0.5, height 3 along Y) at (-10,0,10).
    Ball("Sphere", {0, 0, 10}, 1.0f, false);
    auto* box = Box("Box", {10, 0, 10}, {2, 2, 2});
    box->transform().localRotation = math::Euler(0, 45, 0);
    auto* cap = GameObject::Create("Capsule");
    cap->transform().localPosition = {-10, 0, 10};
    auto* cc = cap->AddComponent<CapsuleCollider>();
    cc->radius = 0.5f;
    cc->height = 3.0f;

    const float diag = std::sqrt(2.0f);
    Case cases[] = {
        {"Sphere", Ray({0, 0, 0}, {0, 0, 1}), 9.0f, {0, 0, -1}},
        {"Sphere", Ray({0, 5, 10}, {0, -1, 0}), 4.0f, {0, 1, 0}},
        // The turned box shows an edge to +Z; right of it the ray meets the face turned to +X.
        {"Box", Ray({10.3f, 0, 0}, {0, 0, 1}), 10.3f - diag, {std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
        {"Box", Ray({10, 5, 10}, {0, -1, 0}), 4.0f, {0, 1, 0}},
        // Capsule side, and its rounded top end (inner segment ends at y = 1).
        {"Capsule", Ray({-10, 0, 0}, {0, 0, 1}), 9.5f, {0, 0, -1}},
        {"Capsule", Ray({-10, 5, 10}, {0, -1, 0}), 3.5f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.ray, hit)) << c.name;
        EXPECT_EQ(hit.collider->name(), c.name);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
        ExpectNear(hit.point, c.ray.GetPoint(c.distance));
        ExpectNear(hit.normal, c.normal);
    }
}

TEST_F(RaycastTest, NearestWinsAndRaycastAllListsNearestFirst) {
    Box("Far", {0, 0, 20}, {4, 4, 1});
    Box("Near", {0, 0, 10}, {4, 4, 1});
    Ball("Middle", {0, 0, 15}, 1.0f, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.gameObject()->name, "Near");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    auto all = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject()->name, "Near");
    EXPECT_EQ(all[1].gameObject()->name, "Middle");
    EXPECT_EQ(all[2].gameObject()->name, "Far");
    // Beyond reach.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 9.0f));
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 15.0f).size(), 2u);
}

TEST_F(RaycastTest, LayersTriggersAndSwitchedOffCollidersAreLeftOut) {
    auto* near = Box("Near", {0, 0, 5}, {4, 4, 1});
    auto* trigger = Box("Trigger", {0, 0, 8}, {4, 4, 1}, true);
    Box("Back", {0, 0, 12}, {4, 4, 1});
    Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;

    near->layer = 9;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, ~(1 << 9)));
    EXPECT_EQ(hit.gameObject()->name, "Trigger");  // triggers are hit by default
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, ~(1 << 9), QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject()->name, "Back");
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, ~(1 << 9)));
    EXPECT_EQ(hit.gameObject()->name, "Back");
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, ~(1 << 9), QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.gameObject()->name, "Trigger");
    Physics::queriesHitTriggers = true;

    // The Ignore Raycast layer is out of the default mask.
    near->layer = 2;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject()->name, "Trigger");
    near->layer = 0;
    near->GetComponent<BoxCollider>()->SetEnabled(false);
    trigger->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject()->name, "Back");
}

TEST_F(RaycastTest, RayFromInsideMissesThatColliderAndZeroDirectionMeetsNothing) {
    Ball("Around", {0, 0, 0}, 3.0f, false);
    Box("Wall", {0, 0, 10}, {4, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.gameObject()->name, "Wall");
    // Unlimited reach, and a ray that passes everything by.
    EXPECT_FALSE(Physics::Raycast(Ray({10, 0, 0}, {0, 0, 1}), hit));
    EXPECT_TRUE(Physics::RaycastAll(Ray({10, 0, 0}, {0, 0, 1})).empty());
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 0}), hit));
}

TEST_F(RaycastTest, MeshRingIsMetOnItsFacesOnlyAndTouchesABall) {
    // A flat square ring in the XY plane: outer half size 2, hole half size 1, facing -Z,
    // scaled 2x in X.
    auto* g = GameObject::Create("Ring");
    g->transform().localPosition = {0, 0, 10};
    g->transform().localScale = {2, 1, 1};
    auto* mesh = g->AddComponent<MeshCollider>();
    mesh->vertices = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    for (int k = 0; k < 4; ++k) {
        int o0 = k, o1 = (k + 1) % 4, i0 = 4 + k, i1 = 4 + (k + 1) % 4;
        mesh->triangles.insert(mesh->triangles.end(), {o0, o1, i1, o0, i1, i0});
    }
    mesh->triangles.insert(mesh->triangles.end(), {0, 1, 99});  // names a missing vertex
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({3, 1.5f, 0}, {0, 0, 1}), hit));  // x 3 lies on the scaled ring
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
    ExpectNear(hit.normal, {0, 0, -1});
    ASSERT_TRUE(Physics::Raycast(Ray({3, 1.5f, 20}, {0, 0, -1}), hit));  // the back face too
    ExpectNear(hit.normal, {0, 0, 1});
    EXPECT_FALSE(Physics::Raycast(Ray({1.5f, 0, 0}, {0, 0, 1}), hit));  // through the hole
    EXPECT_FALSE(Physics::Raycast(Ray({5, 0, 0}, {0, 0, 1}), hit));     // beside it
    // A falling ball lands on the ring and rests on it.
    auto* ball = Ball("Ball", {3, 1.5f, 9}, 0.5f);
    ball->GetComponent<Rigidbody>()->useGravity = false;
    ball->GetComponent<Rigidbody>()->velocity = {0, 0, 5};
    RunFor(1.0);
    EXPECT_NEAR(ball->transform().position().z, 9.5f, 0.02f);
}

TEST_F(RaycastTest, ScaledAndParentedCollidersFollowTheirTransform) {
    auto* parent = GameObject::Create("Parent");
    parent->transform().localPosition = {0, 0, 10};
    parent->transform().localScale = {2, 2, 2};
    auto* child = GameObject::Create("Child", parent);
    child->transform().localPosition = {0, 0, 2};  // world z = 14
    child->AddComponent<SphereCollider>()->radius = 1.0f;  // world radius 2
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 12.0f, 1e-4f);
    EXPECT_NEAR(child->GetComponent<SphereCollider>()->bounds().extents.x, 2.0f, 1e-5f);
}

}  // namespace
