/*
 * Turns the object each frame in the mode chosen by `axes`, unless switched off. SetEnable and the
 * Escape key write the same flag, so either can undo the other. MouseX adds a turn without limits,
 * while the other modes clamp the angles they set.
 */
#include "games/cognitive/maze/MouseLookController.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/GameControls.h"
#include "platform/ui/TouchAxis.h"

using platform::GameControls;

void MouseLookController::Start() {
    if (auto* rb = GetComponent<platform::Rigidbody>()) rb->freezeRotation = true;
}

void MouseLookController::Update() {
    if (GameControls::GetKeyDown(platform::GameKey::Escape)) disabled = !disabled;
    if (disabled) return;
    platform::Transform& t = transform();
    switch (axes) {
        case RotationAxes::MouseX:
            t.Rotate({0, platform::TouchAxis::Get("Joystick0").x * sensitivityX, 0});
            break;
        case RotationAxes::MouseY: {
            // The pitch is summed in rotationY and limited there: from 55, an axis value of 1 adds
            // 15, and 70 is held at 60, applied as an X angle of -60.
            rotationY = platform::math::Clamp(rotationY + GameControls::GetAxis("Mouse Y") * sensitivityY, minimumY, maximumY);
            t.SetLocalEulerAngles({-rotationY, t.localEulerAngles().y, 0});
            break;
        }
        case RotationAxes::MouseXAndY: {
            float yaw = t.localEulerAngles().y + GameControls::GetAxis("Mouse X") * sensitivityX;
            yaw = platform::math::Clamp(yaw, minimumX, maximumX);
            rotationY = platform::math::Clamp(rotationY + GameControls::GetAxis("Mouse Y") * sensitivityY, minimumY, maximumY);
            t.SetLocalEulerAngles({-rotationY, yaw, 0});
            break;
        }
    }
}
