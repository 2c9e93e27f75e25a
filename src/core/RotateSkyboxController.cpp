/*
 * Advances moveDir each frame and sends the resulting angle to the sky material; after 10 s
 * moveDir is 40 and the angle 48 degrees.
 */
#include "core/RotateSkyboxController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/media/RenderSettings.h"

void RotateSkyboxController::Update() {
    moveDir += static_cast<float>(platform::Time::deltaTime());
    if (platform::ShaderMaterial* sky = platform::RenderSettings::skybox.get()) {
        sky->SetFloat("_Rotation", RotateSpeed * moveDir);
    } else if (!bNoSkyTold) {
        // Limits the warning to one per component instead of one per frame.
        bNoSkyTold = true;
        platform::Log::Warning("RotateSkyboxController: the scene has no sky material");
    }
}
