// Camera rays through screen pixels and back, and the main-camera lookup by tag.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/Camera.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {

// Checks how a camera maps between pixels, rays and world points, and which camera counts as the
// main one. MakeCamera puts a camera on a fresh object with a chosen tag, and the tests then set
// the pose, target size or enabled state they need. No test here runs a frame, so each result has
// to follow from the field values at the moment of the call.
class CameraTest : public PhysicsFixture {
protected:
    Camera* MakeCamera(const std::string& tag = "MainCamera") {
        auto* g = GameObject::Create("Cam");
        g->tag = tag;
        return g->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ScreenPointRaysFollowTheFieldOfViewAndTheTransform) {
    Camera* cam = MakeCamera();
    // Fixing both sizes makes the expected pixels independent of the screen: the centre is (800,
    // 450), and y grows upwards, so 900 is the top edge.
    cam->targetWidth = 1600;
    cam->targetHeight = 900;
    cam->transform().localPosition = {1, 2, 3};
    cam->transform().localRotation = math::Euler(0, 90, 0);  // looks along +X

    Ray centre = cam->ScreenPointToRay(Vector2(800, 450));
    EXPECT_NEAR(centre.direction.x, 1.0f, 1e-5f);
    EXPECT_NEAR(centre.origin.x, 1.0f + cam->nearClipPlane, 1e-5f);
    // The top edge is half the vertical field of view above the axis.
    Ray top = cam->ScreenPointToRay(Vector2(800, 900));
    float pitch = std::asin(top.direction.y) * math::Rad2Deg;
    EXPECT_NEAR(pitch, 30.0f, 1e-3f);
    // The right edge: horizontal half angle from the aspect ratio; right of +X is -Z.
    Ray right = cam->ScreenPointToRay(Vector2(1600, 450));
    // tan 30 is 0.577, times 16/9 gives 1.026, a half angle of about 45.7 degrees.
    float expected = std::atan(std::tan(30.0f * math::Deg2Rad) * 16.0f / 9.0f);
    EXPECT_NEAR(std::atan2(-right.direction.z, right.direction.x), expected, 1e-4f);
}

TEST_F(CameraTest, TouchOnATargetsPixelHitsThatTarget) {
    Camera* cam = MakeCamera();
    cam->transform().localPosition = {0, 1, -10};
    cam->transform().LookAt({0, 0, 0});
    Ball("Target", {2.5f, 0.5f, 3}, 0.4f, false);
    // Mirror image of the target in x: a flipped horizontal axis would hit this ball instead.
    Ball("Other", {-2.5f, 0.5f, 3}, 0.4f, false);
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        Vector3 px = cam->WorldToScreenPoint({2.5f, 0.5f, 3});
        EXPECT_GT(px.z, 0);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(px), hit, 300)) << ortho;
        EXPECT_EQ(hit.gameObject()->name, "Target");
        // Screen to world and back.
        Vector3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint({300, 200, 7}));
        EXPECT_NEAR(back.x, 300, 1e-2f);
        EXPECT_NEAR(back.y, 200, 1e-2f);
        EXPECT_NEAR(back.z, 7, 1e-4f);
    }
}

TEST_F(CameraTest, SizeFollowsTheScreenUnlessSet) {
    Camera* cam = MakeCamera();
    Screen::SetResolution(1280, 720);
    EXPECT_EQ(cam->pixelWidth(), 1280);
    EXPECT_EQ(cam->pixelHeight(), 720);
    cam->targetHeight = 100;
    EXPECT_EQ(cam->pixelHeight(), 100);
}

TEST_F(CameraTest, MainIsTheEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = MakeCamera("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* main = MakeCamera();
    EXPECT_EQ(Camera::main(), main);
    main->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Switched back on first, so that only the disabled component can explain the next null.
    main->gameObject()->SetActive(true);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    (void)other;
}

}  // namespace
