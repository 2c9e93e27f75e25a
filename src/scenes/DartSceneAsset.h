#pragma once
// Scene 6: the dart game. The shared training layout with the best score, the darts-left text
// "DartCntText" in the HUD, a play area ("TouchArea", under the HUD) whose touch throws, and
// the room: the main camera (it glides in along X over the first 3 s), the board straight
// ahead of its end point, made of flat rings (mesh colliders, each with its DartScoreControl),
// the wall around the board (no score), the close-up camera "CloseUpCamera" (hidden), the dart
// template and its spawn point. Manager object "DartSceneManager".
#include <array>

#include "platform/math/Math.h"

class DartSceneAsset {
public:
    static constexpr int kBuildIndex = 6;
    static constexpr const char* kName = "Dart";
    struct Ring {
        float outer;
        int score;
    };
    // From the centre out: each ring reaches from the previous one's outer radius to its own.
    static std::array<Ring, 6> Rings() { return {{{0.1f, 50}, {0.25f, 40}, {0.45f, 30}, {0.65f, 20}, {0.85f, 10}, {1.0f, 5}}}; }
    static platform::Vector3 BoardCentre() { return {8.92f, 1.77f, 13.5f}; }
    // Half size of the wall around the board.
    static platform::Vector2 WallHalfSize() { return {3.0f, 2.0f}; }

    static void Build();
};
