#pragma once
// The runner's view control: turns the object by the on-screen joystick "Joystick0" (MouseX),
// pitches it by the axis "Mouse Y" within its limits (MouseY), or both by the mouse axes
// (MouseXAndY). Escape switches it on and off; it starts switched off. A rigid body on the
// object keeps its rotation frozen.
#include "platform/engine/Component.h"

enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

class MouseLookController : public platform::Component {
public:
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15.0f;
    float sensitivityY = 15.0f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    float rotationY = 0.0f;
    bool disabled = true;

    void SetEnable(bool b) { disabled = !b; }
    void Start() override;
    void Update() override;
};
