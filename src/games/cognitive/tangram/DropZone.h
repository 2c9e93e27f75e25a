#pragma once
// A drop zone of the tangram: a 2D trigger whose number is the last character of its object's
// name. While a piece that has been let go overlaps it, the zone tests the piece's number and
// turn against the stage's target turns and locks the piece when they match (CheckLock).
#include <array>

#include "core/BasicObject.h"
#include "platform/physics/TriggerListener2D.h"

class Draggable;

class DropZone : public BasicObject, public platform::TriggerListener2D {
public:
    int tangramPieceRotateZ = 0;
    int tangramPieceNumber = 0;
    int dropZoneNumber = 0;

    void Awake() override;
    // Enables the zone's collider (a new stage).
    void Initialize();
    // Locks the piece onto this zone.
    void Correct(Draggable* piece);

    void OnTriggerStay2D(platform::Collider2D* other) override;

    // Whether piece p at turn a (whole degrees, 0 to 359) locks on zone z given the stage's
    // target turns R (R[k - 1] for zone k). Pieces 1 and 2 may take each other's zone, as may 6
    // and 7; piece 4 fits at four turns 90° apart and piece 5 at two turns 180° apart.
    static bool CheckLock(int p, int z, int a, const std::array<int, 7>& R);
    // v up to 179 as it is, else v - 360.
    static int F(int v) { return v <= 179 ? v : v - 360; }
};
