#pragma once
// Scene-wide render settings: the sky's material. Null until a scene sets one.
#include "platform/media/ShaderMaterial.h"

namespace platform {

class RenderSettings {
public:
    static inline ShaderMaterialPtr skybox;

    // No sky (a new run).
    static void Reset() { skybox.reset(); }
};

}  // namespace platform
