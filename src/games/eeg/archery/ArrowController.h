#pragma once
// The arrow's flight: once shot along a path component, each frame it moves `speed` units of
// game time along the path and faces along it; when the path's following flag clears (the
// lookup landed on the end), the flame turns, every arrival handler is called once and the
// arrow stops where it arrived. An arrow without a path, or one that has arrived, does nothing.
#include <functional>

#include "core/BasicObject.h"
#include "games/eeg/archery/EndOfPathInstruction.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class Lumeris;

class ArrowController : public BasicObject {
public:
    // ---- fields ----
    platform::Ref<Lumeris> lumeris;
    float speed = 40.0f;
    float distanceTravelled = 0.0f;
    EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Stop;
    // The arrow's flame part; a copy of the arrow finds its own child "Flame".
    platform::Ref<platform::GameObject> flame;
    bool bOnGoing = false;
    platform::Event<> ArrowHitTargetHandlers;

    // Starts the flight along `c`.
    void Shoot(Lumeris* c);
    void AddArrowHitTargetHandler(std::function<void()> handler);

    void Awake() override;
    void Update() override;
};
