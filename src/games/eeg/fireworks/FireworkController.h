#pragma once
// One rocket of the fireworks scene: a pooled copy of a rocket template. Launched arranges its
// burst sound after the template's own delay and its return to the pool 10 s after launch.
#include "core/PooledObjectController.h"
#include "platform/engine/Object.h"
#include "platform/media/Assets.h"

namespace platform {
class AudioSource;
}

class FireworkController : public PooledObjectController {
public:
    // Seconds from launch to the rocket's return to its pool.
    static constexpr double kLifeSeconds = 10.0;

    FireworkController();

    // ---- fields (scene-set unless noted) ----
    platform::AudioClipPtr blowSnd;
    float waitBlowSndTime = 0;
    // The audio source of the object "FireworksSceneManager", found when the copy sets up.
    platform::Ref<platform::AudioSource> mainAudio;

    // Set-up of a copy: the pooled-object set-up and mainAudio.
    void Awake() override;

    // The copy has just been spawned: "ToPool" in 10 s and "BlowSound" in waitBlowSndTime s,
    // both in game time. A copy taken again before its return starts a new 10 s life.
    void Launched(int fireworkNum);
    // mainAudio plays blowSnd once.
    void BlowSound();
};
