#pragma once
// Scene 7: the cannon game. The shared training layout with the best score, a play area
// ("TouchArea", under the HUD) whose touch fires, and the field: the ground, a backdrop wall
// far behind the targets (so a lob can be aimed above a rock), the cannon with its muzzle
// "BallPos", the main camera behind it, five target rocks (root "Rock<n>" with the trigger
// sphere "CollisionSphere" and the pre-broken "FracturedRock" whose pieces, tagged "RockPiece",
// lie two levels below the root), the hidden ball template "CannonBall" (rigid body on the
// root, the contact part "BallContact" with the collider, the trail "ContactTail"; on the
// Ignore Raycast layer so that aiming passes through balls), the hidden explosion template and
// its container. Manager object "CannonSceneManager".
#include <array>

#include "platform/math/Math.h"

class CannonSceneAsset {
public:
    static constexpr int kBuildIndex = 7;
    static constexpr const char* kName = "Cannon";
    static constexpr float kRockSphereRadius = 1.5f;
    static constexpr float kBallRadius = 0.25f;
    static std::array<platform::Vector3, 5> RockPositions();
    static platform::Vector3 MuzzlePosition() { return {0, 1.5f, 0}; }

    static void Build();
};
