#pragma once
// The camera's run after the arrow: while following, it speeds up by 68 units/s² from 12 units/s
// to maxSpeed and moves along its own path; its rotation is left alone.
#include "core/BasicObject.h"
#include "games/eeg/archery/EndOfPathInstruction.h"
#include "platform/engine/Object.h"

class Lumeris;

class CameraDollyController : public BasicObject {
public:
    static constexpr float kStartSpeed = 12.0f;
    static constexpr float kAcceleration = 68.0f;

    // ---- fields ----
    platform::Ref<Lumeris> lumeris;
    float maxSpeed = 68.0f;
    float speed = 0.0f;
    float distanceTravelled = 0.0f;
    EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Stop;
    bool bFollowing = false;

    // On: every run starts from the path's beginning at 12 units/s. Off leaves speed and
    // distance as they were.
    void SetFollowing(bool bFollow);

    void Update() override;
};
