#pragma once
// Builds one mental-rotation figure from cubes under its own object: a shape of the catalogue
// (21 shapes, each in two mirror variants), in one of five stored orientations, centred on the
// builder. Each character of a shape's digit path after the first steps from the previous cube
// by the step vector of that digit; the first cube stands at cubesFirstPos.
#include <array>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"

class CubeControl : public platform::Component {
public:
    static constexpr int kShapeCount = 21;
    static constexpr int kVariantCount = 2;
    static constexpr int kOrientationCount = 5;

    CubeControl();

    // Builds shape `dim0` in variant `dim1` with a drawn orientation; the second builder never
    // takes the first builder's orientation when both show the same shape and variant.
    void CreateBlockArray(int dim0, int dim1);
    // Removes every cube under the builder.
    void DeleteBlocks();
    // The number of shapes of the catalogue.
    int getBlockTypeCnt() const { return static_cast<int>(blockOrder.size()); }
    // The cubes built last (gone after DeleteBlocks).
    std::vector<platform::GameObject*> Cubes() const;

    // ---- set in the scene ----
    bool bFirstContainer = true;
    platform::Ref<CubeControl> otherCubeControl;
    platform::Ref<platform::GameObject> cubeTemplate;
    platform::Vector3 cubesFirstPos{0, 0, 0};
    std::array<platform::Vector3, 6> dirVectors{};

    // ---- the figure on show ----
    int curDim0 = -1;
    int curDim1 = -1;
    int rotDim = -1;

    // ---- the catalogue, fixed at construction ----
    std::array<std::array<std::string, kVariantCount>, kShapeCount> blockOrder;
    float blockRotate[kShapeCount][kVariantCount][kOrientationCount][3];

private:
    std::vector<platform::Ref<platform::GameObject>> cubes_;
};
