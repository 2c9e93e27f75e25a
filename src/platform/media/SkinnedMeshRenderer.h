/*
 * Keeps blend-shape weights by index in a sparse map, next to a material created with the
 * renderer.
 */
#pragma once
// A skinned mesh with blend-shape weights (0..100 each).
#include <map>

#include "platform/engine/Component.h"
#include "platform/media/ShaderMaterial.h"

namespace platform {

class SkinnedMeshRenderer : public Component {
public:
    int blendShapeCount = 1;
    ShaderMaterialPtr material = std::make_shared<ShaderMaterial>();

    void SetBlendShapeWeight(int index, float weight) { weights_[index] = weight; }
    // Uses find rather than operator[], so reading an unset index gives 0 and adds no entry.
    float GetBlendShapeWeight(int index) const {
        auto it = weights_.find(index);
        return it == weights_.end() ? 0.0f : it->second;
    }

private:
    std::map<int, float> weights_;
};

}  // namespace platform
