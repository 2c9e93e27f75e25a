/*
 * Puts together coloured primitives under a parent object; Arrow is itself two calls of Part,
 * which sets the local transform, the mesh and the colour.
 */
#include "scenes/ModelKit.h"

#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"

using platform::GameObject;
using platform::Vector3;

GameObject* ModelKit::Part(GameObject* parent, const std::string& name, platform::MeshPtr mesh, const Vector3& at,
                           const Vector3& size, const platform::Color& colour, const platform::Quaternion& turn) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().localPosition = at;
    g->transform().localRotation = turn;
    g->transform().localScale = size;
    g->AddComponent<platform::MeshFilter>()->mesh = std::move(mesh);
    g->AddComponent<platform::MeshRenderer>()->material->color = colour;
    return g;
}

GameObject* ModelKit::Arrow(GameObject* parent, const std::string& name, float length, const platform::Color& colour) {
    GameObject* arrow = GameObject::Create(name, parent);
    const float head = length * 0.35f, width = length * 0.12f;
    // The cone and the cylinder stand along Y: turned a quarter about X they lie along Z.
    const platform::Quaternion along = platform::math::Euler(90, 0, 0);
    // The Y scales are half lengths because the primitives are two units high. For length 2.2 the
    // head is 0.77 long: the shaft runs from z = -1.1 to 0.33, and the head from there to 1.1,
    // without a gap.
    Part(arrow, "Shaft", platform::Mesh::Cylinder(), {0, 0, -head / 2}, {width, (length - head) / 2, width}, colour,
         along);
    Part(arrow, "Head", platform::Mesh::Cone(), {0, 0, length / 2 - head / 2}, {width * 2.6f, head / 2, width * 2.6f},
         colour, along);
    return arrow;
}
