#pragma once
// A slowly turning sky: the sky material's "_Rotation" is RotateSpeed x moveDir, and moveDir
// grows by the frame time (36 degrees at the start, 1.2 degrees per second).
#include "core/BasicObject.h"

class RotateSkyboxController : public BasicObject {
public:
    float RotateSpeed = 1.2f;
    float moveDir = 30.0f;

    void Update() override;

private:
    bool bNoSkyTold = false;
};
