/*
 * Moves one ghost toward random targets and plays its catch. One routine keeps choosing _NextPos,
 * Update steps toward it each frame, and the catch routine holds Update back through _isMove. The
 * target routine keeps running during a catch, so a released ghost heads for the latest target.
 */
#include "games/eeg/ghost/GhostMove.h"

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using platform::GameObject;
using platform::Random;

namespace {

void SetShown(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

GhostMove::GhostMove() {
    RegisterRoutine("_cChangeTargetPos", &GhostMove::_cChangeTargetPos);
    RegisterRoutine("_Catch_Ghost", &GhostMove::_Catch_Ghost);
    RegisterMethod("Catch", &GhostMove::Catch);
}

void GhostMove::OnEnable() {
    // Hiding the ghost during a catch ends that routine before it sets _isMove again, so it is set
    // here.
    _isMove = true;
    StartCoroutine("_cChangeTargetPos");
}

void GhostMove::Update() {
    const platform::Vector3 position = transform().position();
    _direction = _NextPos - position;
    _distance = glm::length(_direction);
    // Stopping within 0.1 also keeps the division by _distance below away from zero.
    if (_distance > 0.1f && _isMove) {
        const float step = _MoveSpeed * static_cast<float>(platform::Time::deltaTime());
        // At speed 5 a frame of 0.1 s gives a step of 0.5; with 0.3 left the ghost lands on the
        // target instead of swinging past it.
        if (step >= _distance)
            transform().SetPosition(_NextPos);
        else
            transform().SetPosition(position + _direction / _distance * step);
    }
}

void GhostMove::Catch() {
    // One catch at a time: a new one starts over, without the effect of the cut one.
    if (Catching()) {
        StopCoroutine("_Catch_Ghost");
        // All effects are hidden, because _num may already hold the new catch's number rather than
        // the one on show.
        for (int i = 0; i < kEffectCount; ++i) SetShown(Effect(i), false);
    }
    StartCoroutine("_Catch_Ghost");
}

GameObject* GhostMove::BodyPart(int i) const {
    GameObject* go = gameObject();
    // Index 2 is refused even though that child exists, since it holds the effects.
    return (i >= 0 && i < 2 && i < go->childCount()) ? go->GetChild(i) : nullptr;
}

GameObject* GhostMove::Effect(int num) const {
    GameObject* go = gameObject();
    GameObject* effects = go->childCount() > 2 ? go->GetChild(2) : nullptr;
    return (effects && num >= 0 && num < effects->childCount()) ? effects->GetChild(num) : nullptr;
}

platform::Routine GhostMove::_cChangeTargetPos() {
    for (;;) {
        // Integer ranges leave out the upper bound: x runs from -12 to 11, y from -6 to 7 and z
        // from 10 to 24.
        const float x = static_cast<float>(Random::Range(-12, 12));
        const float y = static_cast<float>(Random::Range(-6, 8));
        const float z = static_cast<float>(Random::Range(10, 25));
        _NextPos = {x, y, z};
        co_await platform::WaitForSeconds(Random::Range(1.5f, 4.0f));
    }
}

platform::Routine GhostMove::_Catch_Ghost() {
    _isMove = false;
    SetShown(BodyPart(0), false);
    SetShown(BodyPart(1), false);
    // The pointer is kept across the wait, so the same effect is hidden again even if _num changes
    // meanwhile.
    GameObject* effect = Effect(_num);
    if (!effect) platform::Log::Warning("GhostMove on '" + name() + "': no catch effect " + std::to_string(_num));
    SetShown(effect, true);
    co_await platform::WaitForSeconds(kEffectSeconds);
    SetShown(effect, false);
    // The jump comes while body and effect are both hidden, so it is not seen; x is a whole number
    // from -15 to 15.
    transform().SetPosition({static_cast<float>(Random::Range(-15, 16)), 10, 0});
    co_await platform::WaitForSeconds(kHiddenSeconds);
    SetShown(BodyPart(0), true);
    SetShown(BodyPart(1), true);
    _isMove = true;
}
