/*
 * Turns a catalogue entry, chosen by shape and variant, into a row of cube objects and turns the
 * whole figure by one of its stored orientations. CreateBlockArray does the work in a fixed order:
 * record the choice, clear the old cubes, walk the digit path placing a cube per step, rotate the
 * builder, then shift the cubes so that their middle lies on it. Two builders can be linked
 * through otherCubeControl; the one that is not the first container reads the other's shape,
 * variant and orientation, so it has to be built second. cubes_ holds references to the cubes of
 * the latest build, and DeleteBlocks empties it.
 */
#include "games/cognitive/quest/CubeControl.h"

#include <cstring>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// Indexed by shape, then variant. The length of a string is the number of cubes and its first
// character is never used as a step, so "00225" makes five cubes joined by the steps 0, 2, 2 and
// 5. Its partner "00335" takes step 3 wherever the first takes step 2. Digits index dirVectors,
// which has six entries, so a new path may use only 0 to 5.
constexpr const char* kBlockOrder[CubeControl::kShapeCount][CubeControl::kVariantCount] = {
    {"00225", "00335"},
    {"050225", "050335"},
    {"002255", "003355"},
    {"0002255", "0003355"},
    {"00022552", "00033553"},
    {"0022555", "0033555"},
    {"0002214", "0002215"},
    {"0145330", "0133450"},
    {"00022114", "00022115"},
    {"000221141", "000221151"},
    {"000222044", "000222055"},
    {"0002220044", "0003330044"},
    {"01442201333", "01443301222"},
    {"0002224422", "0003334433"},
    {"033300022215", "033300022214"},
    {"0333000221144", "0333000221155"},
    {"0000033115522", "0000033114422"},
    {"00033355500044", "00033344400055"},
    {"11133355500044", "11133344400055"},
    {"00002224443331", "00222444333111"},
    {"5550002244331", "0022443311155"},
};

// Euler angles in degrees (x, y, z) of the five stored orientations of each shape and variant.
constexpr float kBlockRotate[CubeControl::kShapeCount][CubeControl::kVariantCount][CubeControl::kOrientationCount][3] = {
    {{{50, 131, 133}, {50, -136, 46}, {-44, 43, -43}, {11, -46, 114}, {-42, 131, -137}},
     {{-63, -15, -131}, {-42, -60, 136}, {41, -48, -47}, {-48, 45, 139}, {-48, -138, 133}}},  // shape 0
    {{{49, 133, 139}, {56, -123, 57}, {-31, 36, -54}, {2, -42, 108}, {-44, 146, -138}},
     {{-59, -10, -118}, {-31, -75, 127}, {30, -52, -51}, {-52, 52, 140}, {-45, -147, 139}}},  // shape 1
    {{{62, 119, 131}, {40, -137, 49}, {-47, 53, -35}, {15, -56, 127}, {-31, 132, -146}},
     {{-75, -24, -126}, {-47, -58, 146}, {43, -35, -59}, {-39, 38, 132}, {-61, -134, 131}}},  // shape 2
    {{{46, 136, 123}, {53, -147, 41}, {-34, 39, -43}, {-1, -39, 119}, {-47, 118, -127}},
     {{-62, -7, -134}, {-34, -72, 138}, {27, -49, -40}, {-55, 55, 151}, {-48, -147, 123}}},  // shape 3
    {{{59, 122, 142}, {37, -134, 33}, {-50, 56, -51}, {12, -53, 111}, {-34, 135, -135}},
     {{-49, -21, -142}, {-50, -55, 130}, {40, -63, -48}, {-42, 41, 143}, {-35, -131, 142}}},  // shape 4
    {{{43, 139, 134}, {50, -147, 52}, {-37, 42, -32}, {25, -36, 103}, {-50, 121, -143}},
     {{-65, -4, -123}, {-37, -69, 149}, {53, -46, -56}, {-58, 58, 135}, {-51, -145, 134}}},  // shape 5
    {{{56, 125, 126}, {63, -131, 44}, {-53, 28, -40}, {9, -50, 122}, {-37, 138, -124}},
     {{-58, -3.2f, -61}, {-42, -60, 86}, {41, -68, -43}, {-72, 170, 49}, {-8, -138, 133}}},  // shape 6
    {{{40, 142, 145}, {47, -145, 36}, {-40, 45, -48}, {22, -33, 114}, {-53, 124, -132}},
     {{-68, -1, -139}, {-40, -66, 133}, {50, -43, -45}, {-61, 30, 146}, {-54, -142, 145}}},  // shape 7
    {{{53, 128, 137}, {60, -128, 55}, {-56, 31, -56}, {6, -47, 106}, {-40, 141, -140}},
     {{-55, -15, -120}, {-56, -49, 125}, {34, -57, -53}, {-48, 47, 138}, {-41, -125, 137}}},  // shape 8
    {{{37, 145, 129}, {44, -142, 47}, {-43, 48, -37}, {19, -61, 125}, {-56, 127, -147}},
     {{-71, -29, -128}, {-43, -63, 144}, {47, -40, -34}, {-35, 33, 130}, {-57, -139, 129}}},  // shape 9
    {{{50, 131, 121}, {57, -125, 39}, {-30, 34, -45}, {3, -44, 117}, {-43, 144, -129}},
     {{-58, -12, -136}, {-30, -46, 136}, {31, -54, -42}, {-51, 50, 149}, {-44, -147, 121}}},  // shape 10
    {{{63, 117, 140}, {41, -139, 58}, {-46, 51, -53}, {16, -58, 109}, {-30, 130, -137}},
     {{-74, -26, -144}, {-46, -60, 128}, {44, -37, -50}, {-38, 36, 141}, {-60, -136, 140}}},  // shape 11
    {{{47, 134, 132}, {54, -122, 50}, {-33, 37, -34}, {0, -41, 101}, {-46, 116, -145}},
     {{-61, -9, -125}, {-33, -74, 147}, {28, -51, -58}, {-54, 53, 133}, {-47, -147, 132}}},  // shape 12
    {{{60, 120, 124}, {38, -136, 42}, {-49, 54, -42}, {13, -55, 120}, {-33, 133, -126}},
     {{-77, -23, -133}, {-49, -57, 139}, {41, -34, -39}, {-41, 39, 152}, {-34, -133, 124}}},  // shape 13
    {{{44, 137, 143}, {51, -147, 34}, {-36, 40, -50}, {-3, -38, 112}, {-49, 119, -134}},
     {{-64, -6, -141}, {-36, -71, 131}, {54, -48, -47}, {-57, 56, 144}, {-50, -147, 143}}},  // shape 14
    {{{57, 123, 135}, {64, -133, 53}, {-52, 57, -31}, {10, -52, 104}, {-36, 136, -142}},
     {{-51, -20, -122}, {-52, -54, 123}, {38, -62, -55}, {-44, 42, 136}, {-37, -130, 135}}},  // shape 15
    {{{41, 140, 127}, {48, -147, 45}, {-39, 43, -39}, {23, -35, 123}, {-52, 122, -147}},
     {{-67, -3, -130}, {-39, -68, 142}, {51, -45, -36}, {-60, 59, 128}, {-53, -144, 127}}},  // shape 16
    {{{54, 126, 146}, {61, -130, 37}, {-55, 29, -47}, {7, -49, 115}, {-39, 139, -131}},
     {{-54, -17, -138}, {-55, -51, 134}, {35, -59, -44}, {-47, 45, 147}, {-40, -127, 146}}},  // shape 17
    {{{38, 143, 138}, {45, -144, 56}, {-42, 46, -55}, {20, -32, 107}, {-55, 125, -139}},
     {{-70, 0, -119}, {-42, -65, 126}, {48, -42, -52}, {-34, 31, 139}, {-56, -141, 138}}},  // shape 18
    {{{51, 129, 130}, {58, -127, 48}, {-58, 32, -36}, {4, -46, 126}, {-42, 142, -147}},
     {{-57, -14, -127}, {-29, -48, 145}, {32, -56, -60}, {-50, 48, 131}, {-43, -124, 130}}},  // shape 19
    {{{50, 151, 123}, {50, -121, 46}, {-44, 13, -43}, {-49, -112, -15}, {-42, 131, -137}},
     {{-73, -28, -135}, {-45, -62, 137}, {45, -39, -41}, {-37, 34, 150}, {-59, -138, 122}}},  // shape 20
};

}  // namespace

// Copies the constant tables into the public members that CreateBlockArray reads, so a change to
// the members affects later builds of this builder only.
CubeControl::CubeControl() {
    for (int s = 0; s < kShapeCount; ++s)
        for (int v = 0; v < kVariantCount; ++v)
            blockOrder[static_cast<std::size_t>(s)][static_cast<std::size_t>(v)] = kBlockOrder[s][v];
    // A raw byte copy works because both arrays hold floats with the same four dimensions;
    // changing the type or a dimension of one requires the same change in the other.
    std::memcpy(blockRotate, kBlockRotate, sizeof blockRotate);
}

// References whose object no longer exists are left out, so the result can be shorter than cubes_,
// and a position in it need not match a position in the digit path.
std::vector<GameObject*> CubeControl::Cubes() const {
    std::vector<GameObject*> out;
    for (auto& c : cubes_)
        if (GameObject* g = c.get()) out.push_back(g);
    return out;
}

// Clears every child of the builder, not just those listed in cubes_, so a template or other
// helper object must not be kept under it. Without an owning object the loop is skipped and only
// the list is emptied.
void CubeControl::DeleteBlocks() {
    GameObject* self = gameObject();
    // Counting upwards relies on Destroy leaving the child list unchanged during the loop; if
    // children left it at once, every second one would be skipped.
    for (int i = 0; self && i < self->childCount(); ++i) {
        GameObject* child = self->GetChild(i);
        // Hidden first, so the old cube is out of view even if its destruction takes effect later.
        child->SetActive(false);
        GameObject::Destroy(child);
    }
    cubes_.clear();
}

void CubeControl::CreateBlockArray(int dim0, int dim1) {
    // Both numbers index fixed arrays further down. A bad pair returns before any change, so the
    // figure on show and its recorded numbers stay as they were.
    if (dim0 < 0 || dim0 >= kShapeCount || dim1 < 0 || dim1 >= kVariantCount) {
        platform::Log::Warning("mental rotation: no shape " + std::to_string(dim0) + " variant " + std::to_string(dim1));
        return;
    }
    // Recorded before the template is checked: with no template the builder ends up empty but
    // still reports the new shape, variant and orientation.
    curDim0 = dim0;
    curDim1 = dim1;
    rotDim = platform::Random::Range(0, kOrientationCount);
    const CubeControl* other = otherCubeControl.get();
    // Redraws only on the second builder and only for an identical shape and variant. The other
    // builder has one orientation, so four of the five remain and the loop can end. If the first
    // builder still drew 3, for example, this one ends with 0, 1, 2 or 4.
    if (!bFirstContainer && other && other->curDim0 == dim0 && other->curDim1 == dim1)
        while (rotDim == other->rotDim) rotDim = platform::Random::Range(0, kOrientationCount);

    platform::Transform& self = transform();
    self.localRotation = platform::math::Identity();
    DeleteBlocks();

    GameObject* tmpl = cubeTemplate.get();
    if (!tmpl) {
        platform::Log::Warning("mental rotation: the builder has no cube template");
        return;
    }
    const std::string& path = blockOrder[static_cast<std::size_t>(dim0)][static_cast<std::size_t>(dim1)];
    // pos is in the builder's local space and runs along the path; each step adds to the place of
    // the cube before it.
    Vector3 pos = cubesFirstPos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The first cube stands at cubesFirstPos without a step, which is why the path's first
        // character is not checked either.
        if (i > 0) {
            const int digit = path[i] - '0';
            if (digit < 0 || digit >= static_cast<int>(dirVectors.size())) {
                platform::Log::Warning("mental rotation: a digit path holds '" + std::string(1, path[i]) + "'");
                // A bad character costs one cube and moves nothing, so the next valid digit steps
                // from the last good position.
                continue;
            }
            pos += dirVectors[static_cast<std::size_t>(digit)];
        }
        GameObject* cube = GameObject::Instantiate(*tmpl, gameObject(), false);
        cube->SetActive(true);
        cube->transform().localPosition = pos;
        cubes_.emplace_back(cube);
    }

    // The rotation must be applied before the centring below, because the cubes' world positions,
    // and with them the bounding box, change as the builder turns.
    const float* e = blockRotate[dim0][dim1][rotDim];
    self.localRotation = platform::math::Euler(e[0], e[1], e[2]);

    // Centre the cubes' bounding box on the builder.
    constexpr float kFar = 10000000.0f;
    // The limits start reversed, so the first cube replaces both. The box spans the cubes'
    // positions and not their edges.
    Vector3 lo{kFar, kFar, kFar};
    Vector3 hi{-kFar, -kFar, -kFar};
    for (auto& c : cubes_) {
        const Vector3 p = c->transform().position();
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    if (cubes_.empty()) return;
    // On one axis, cubes from 2 to 6 have their middle at 4; with the builder at 10 the offset is
    // 6 and they end at 8 to 12.
    const Vector3 offset = self.position() - (lo + hi) * 0.5f;
    // The same offset goes to each cube, which keeps the figure's form, and the builder itself
    // does not move.
    for (auto& c : cubes_) c->transform().SetPosition(c->transform().position() + offset);
}
