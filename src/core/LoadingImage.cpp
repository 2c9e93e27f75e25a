/*
 * Scales the turn by the frame time: at 400 degrees per second, a 0.02 s frame adds 8 degrees.
 */
#include "core/LoadingImage.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

void LoadingImage::Update() {
    transform().Rotate({0.0f, 0.0f, rotationSpeed * static_cast<float>(platform::Time::deltaTime())});
}
