#pragma once
// The tunable modules of a particle effect that sit beside its ParticleSystem on the same
// object: the emission rate (particles per second) and the simulation speed. What only shows on
// screen is kept as readable state.
#include "platform/engine/GameObject.h"
#include "platform/media/ParticleSystem.h"

namespace platform {

class ParticleModules : public Component {
public:
    // Emission module: particles emitted per second of simulation.
    float rateOverTime = 10.0f;
    // Main module: how fast the simulation runs against game time.
    float simulationSpeed = 1.0f;

    // The modules of a particle system, added to its object on first use; null without one.
    static ParticleModules* Of(const ParticleSystem* ps) {
        if (!ps || !ps->gameObject()) return nullptr;
        if (auto* m = ps->gameObject()->GetComponent<ParticleModules>()) return m;
        return ps->gameObject()->AddComponent<ParticleModules>();
    }
};

}  // namespace platform
