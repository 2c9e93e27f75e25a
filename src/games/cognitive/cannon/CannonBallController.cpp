/*
 * Looks after a fired ball from its first run to its removal. Start launches the timer by its
 * registered name and fetches the rigid body, whose velocity Update then turns into a facing
 * direction.
 */
#include "games/cognitive/cannon/CannonBallController.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Routine.h"

using platform::GameObject;

CannonBallController::CannonBallController() { RegisterRoutine("StartTimer", &CannonBallController::StartTimer); }

void CannonBallController::Awake() {
    // A copy of the template still names the template's trail: take the own child of that name.
    if (GameObject* tail = contactTail.get(); tail && tail->Root() != gameObject()->Root())
        contactTail = gameObject()->FindChild(tail->name);
}

void CannonBallController::Start() {
    StartCoroutine("StartTimer");
    rb = GetComponent<platform::Rigidbody>();
}

void CannonBallController::Update() {
    platform::Rigidbody* body = rb.get();
    // A ball at rest has no direction to face, so it keeps its last rotation.
    if (!body || glm::length(body->velocity) < 1e-6f) return;
    transform().SetRotation(platform::math::LookRotation(body->velocity));
}

platform::Routine CannonBallController::StartTimer() {
    // Four waits of 1 s give the 4 s lifetime.
    for (int i = 0; i < 4; ++i) co_await platform::WaitForSeconds(1);
    GameObject::Destroy(gameObject());
}
