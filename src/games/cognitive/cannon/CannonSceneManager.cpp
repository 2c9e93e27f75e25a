/*
 * Drives a shot from touch to score. ReadyShoot checks that firing is allowed and starts
 * ShootBall, which copies the template, aims it and pushes it off. The ball's contact part later
 * calls CannonBallContact, which shows the explosion, scores and may end the training. The
 * curBrainScore at the moment of firing decides the kind of shot.
 */
#include "games/cognitive/cannon/CannonSceneManager.h"

#include "games/cognitive/cannon/CannonBallController.h"
#include "games/cognitive/cannon/SphereCollisionController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/PointerInput.h"

using platform::GameObject;
using platform::Vector3;

CannonSceneManager::CannonSceneManager() {
    RegisterRoutine("ShootBall", &CannonSceneManager::ShootBall);
    RegisterMethod("SetShootable", &CannonSceneManager::SetShootable);
}

void CannonSceneManager::Start() {
    trainName = "VO-Concentration1";
    BasicInit();
}

void CannonSceneManager::ReadyShoot() {
    if (!bTraining || !bShootable) return;
    StartCoroutine("ShootBall");
    // Blocks further touches until the invoked SetShootable opens the cannon again 1 s later.
    bShootable = false;
    Invoke("SetShootable", 1.0);
}

void CannonSceneManager::SetShootable() { bShootable = true; }

platform::Routine CannonSceneManager::ShootBall() {
    GameObject* tmpl = ballTemplate.get();
    GameObject* muzzle = ballPos.get();
    if (!tmpl || !muzzle) {
        platform::Log::Warning("CannonSceneManager: the ball template or the muzzle is missing");
        co_return;
    }
    GameObject* b = GameObject::Instantiate(*tmpl);
    b->transform().SetPosition(muzzle->transform().position());
    b->transform().SetRotation(muzzle->transform().rotation());
    b->SetActive(true);
    ball = b;
    const Vector3 from = muzzle->transform().position();

    // Stays zero when the ray meets nothing or there is no camera; the impulse is then zero too.
    Vector3 direction(0);
    bool aimed = false;
    platform::RaycastHit hit;
    if (platform::Camera* cam = platform::Camera::main()) {
        if (platform::Physics::Raycast(cam->ScreenPointToRay(platform::PointerInput::mousePosition()), hit, kRayLength)) {
            aimed = true;
            Vector3 d = hit.point - from;
            float len = glm::length(d);
            // Scaled to length 1 so that distance does not change the force. A hit at (3, 0, 4)
            // from the muzzle has length 5 and gives (0.6, 0, 0.8); the weak impulse of 15 makes
            // that (9, 0, 12). A hit at the muzzle itself would divide by zero, hence the limit.
            direction = len > 1e-5f ? d / len : Vector3(0);
        }
    } else {
        platform::Log::Warning("CannonSceneManager: no main camera to aim with");
    }

    float impulse = kWeakImpulse;
    auto* body = b->GetComponent<platform::Rigidbody>();
    auto* controller = b->GetComponent<CannonBallController>();
    if (curBrainScore >= 1) {
        if (body) body->useGravity = false;
        if (controller && controller->contactTail) controller->contactTail->SetActive(true);
        impulse = kStrongImpulse;
    }
    if (body) {
        // A kinematic body does not react to forces, so this must come before AddForce.
        body->isKinematic = false;
        body->AddForce(direction * impulse, platform::ForceMode::Impulse);
    }
    if (aimed) b->transform().LookAt(hit.point);
    co_await platform::WaitForSeconds(2);
}

void CannonSceneManager::CannonBallContact(bool bSphere, Vector3 contactPos) {
    if (GameObject* effect = AddChildFromTemplate(EffectContainer.get(), explosionTemplate.get())) {
        effect->transform().localPosition = contactPos;
        effect->SetActive(true);
    }
    // The explosion above is shown for every contact; from here on just a freshly burst rock
    // matters.
    if (!bSphere) return;
    // A ball still flying when the training has ended scores nothing for the closed result.
    if (trainPhase() != TrainPhase::Running) return;
    AddScore(kRockScore);
    // One sphere that has not burst is enough to carry on. The rock just hit is already marked,
    // because the contact part bursts it before calling here, so the last rock ends the training.
    for (GameObject* g : GameObject::FindGameObjectsWithTag("CollisionSphere")) {
        auto* sphere = g->GetComponent<SphereCollisionController>();
        if (sphere && !sphere->isExploded()) return;
    }
    StopTrain();
}
