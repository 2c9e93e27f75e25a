#pragma once
// The cannon game ("VO-Concentration1", build index 7): a touch of the play area fires a ball
// from the muzzle towards the point under the touch, at most one a second. At level 1 or more
// the shot flies straight and hard without gravity (the trail shows); below it, it is a weak
// shot under gravity. A rock hit bursts the rock and scores 10; the training ends when every
// rock has burst, or with its countdown.
#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "platform/time/Routine.h"
#include "session/TrainSceneManager.h"

class CannonSceneManager : public TrainSceneManager {
public:
    static constexpr float kRayLength = 300.0f;
    static constexpr float kWeakImpulse = 15.0f;
    static constexpr float kStrongImpulse = 100.0f;
    static constexpr int kRockScore = 10;

    CannonSceneManager();

    // ---- set in the scene ----
    platform::Ref<platform::GameObject> ballTemplate;
    platform::Ref<platform::GameObject> ballPos;  // the muzzle
    platform::Ref<platform::GameObject> explosionTemplate;
    platform::Ref<platform::GameObject> EffectContainer;
    // ---- state ----
    bool bShootable = true;
    platform::Ref<platform::GameObject> ball;

    void Start() override;
    // The touch of the play area: fires one ball while a training runs and the cannon is ready.
    void ReadyShoot();
    // A ball burst at a rock (bSphere) or elsewhere, at contactPos.
    void CannonBallContact(bool bSphere, platform::Vector3 contactPos);
    void SetShootable();
    platform::Routine ShootBall();
};
