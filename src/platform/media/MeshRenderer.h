#pragma once
// A renderer of a mesh with its own material; a copied renderer gets its own copy of it.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/media/ShaderMaterial.h"

namespace platform {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other)
        : Component(other),
          material(other.material ? std::make_shared<ShaderMaterial>(*other.material) : nullptr) {}

    ShaderMaterialPtr material = std::make_shared<ShaderMaterial>();
};

}  // namespace platform
