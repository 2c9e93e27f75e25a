#pragma once
// One of the nine show planets of the planet order game: it shows up at a random place and
// size within its area and spins slowly about its vertical axis until it hides.
#include "core/BasicObject.h"
#include "platform/math/Math.h"

class PlanetController : public BasicObject {
public:
    // One full turn about the vertical axis in this time, over and over.
    static constexpr double kTurnSeconds = 40.0;

    // ---- fields: the area of the planet's place, local units ----
    float fMaxX = 3.84f;
    float fMinX = -3.84f;
    float fMaxY = 1.72f;
    float fMinY = -0.45f;
    // The planet's rotation as set in the scene.
    platform::Quaternion rot{1, 0, 0, 0};

    // Set-up: notes the rotation.
    void Awake() override;

    // A random place in the area (z 0), the noted rotation, a random size 0.5 to 1, shown and
    // spinning.
    void ShowUp();
    // The spin stops; hidden.
    void Hide();

private:
    void NoteRotation();
    bool rotNoted_ = false;
};
