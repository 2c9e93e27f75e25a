#pragma once
// One wandering ghost of the ghost scene. While shown it picks a new target every 1.5
// to 4 s and drifts toward it at 5 units a second; a catch hides its body, shows one of its
// five catch effects for 1 s, puts it back in at the top of the scene and shows it again 2 s
// later. Children: 0 and 1 the body, 2 the catch effects (one child per effect number 0 to 4).
#include "platform/engine/Component.h"
#include "platform/math/Math.h"
#include "platform/time/Routine.h"

class GhostMove : public platform::Component {
public:
    static constexpr int kEffectCount = 5;
    // A catch: the effect's time on show, then the time until the body shows again.
    static constexpr double kEffectSeconds = 1.0, kHiddenSeconds = 2.0;

    GhostMove();

    // ---- fields ----
    platform::Vector3 _NextPos{0, 0, 0};
    float _MoveSpeed = 5;
    bool _isMove = true;
    float _distance = 0;
    platform::Vector3 _direction{0, 0, 0};
    int _num = 0;

    // Whenever the ghost shows (first when the game starts): it wanders. Its routines end
    // while it is hidden.
    void OnEnable() override;
    // Every frame: steps toward _NextPos while moving, without passing it.
    void Update() override;

    // Starts the catch routine.
    void Catch();
    // The catch effect to show next (0 to 4).
    void _SetFXIdx(int idx) { _num = idx; }
    // True while a catch runs.
    bool Catching() const { return IsCoroutineRunning("_Catch_Ghost"); }

    // The body (children 0 and 1), the effect of a number (a child of child 2); null when the
    // ghost lacks it.
    platform::GameObject* BodyPart(int i) const;
    platform::GameObject* Effect(int num) const;

protected:
    platform::Routine _cChangeTargetPos();
    platform::Routine _Catch_Ghost();
};
