#pragma once
// A material with its shader parameters: the main colour and named float parameters
// ("_Rotation" of a sky). What only shows on screen is kept as state that tests can read.
#include <map>
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/media/Assets.h"

namespace platform {

struct ShaderMaterial : Material {
    Color color = Color::White();

    void SetFloat(const std::string& property, float value) { floats[property] = value; }
    // 0 for a parameter never set.
    float GetFloat(const std::string& property) const {
        auto it = floats.find(property);
        return it == floats.end() ? 0.0f : it->second;
    }
    bool HasFloat(const std::string& property) const { return floats.count(property) != 0; }

    std::map<std::string, float> floats;
};

using ShaderMaterialPtr = std::shared_ptr<ShaderMaterial>;

}  // namespace platform
