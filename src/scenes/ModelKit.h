#pragma once
// Simple 3D models for the scene assets, made of the engine's primitives: a part is an object
// with a mesh and a renderer in one colour, placed, turned and sized under its parent.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/math/Math.h"
#include "platform/media/Mesh.h"

class ModelKit {
public:
    static platform::GameObject* Part(platform::GameObject* parent, const std::string& name, platform::MeshPtr mesh,
                                      const platform::Vector3& at, const platform::Vector3& size,
                                      const platform::Color& colour,
                                      const platform::Quaternion& turn = platform::Quaternion(1, 0, 0, 0));
    // A flat arrow along the object's +Z, its tip at z = length / 2: a shaft and a head.
    static platform::GameObject* Arrow(platform::GameObject* parent, const std::string& name, float length,
                                       const platform::Color& colour);
};
