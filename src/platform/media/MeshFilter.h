#pragma once
// The mesh of an object's renderer (a primitive or one the scene builds). A copy of the object
// shares the mesh.
#include "platform/engine/Component.h"
#include "platform/media/Mesh.h"

namespace platform {

class MeshFilter : public Component {
public:
    MeshPtr mesh;
};

}  // namespace platform
