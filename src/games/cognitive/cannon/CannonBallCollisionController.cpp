/*
 * Turns physics contacts into one burst per ball. The trigger and collision callbacks just note
 * what was met and where; LateUpdate then decides, bursts the rock and reports to the scene
 * manager. The ball's bExploded flag, held by the root controller, is what stops later contacts
 * from counting.
 */
#include "games/cognitive/cannon/CannonBallCollisionController.h"

#include "games/cognitive/cannon/CannonBallController.h"
#include "games/cognitive/cannon/CannonSceneManager.h"
#include "games/cognitive/cannon/SphereCollisionController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

using platform::GameObject;

void CannonBallCollisionController::Awake() {
    // A copy of the ball still names the template's controller: take the own ball's.
    if (auto* own = gameObject()->GetComponentInParent<CannonBallController>()) rootController = own;
}

void CannonBallCollisionController::Start() {
    if (GameObject* m = GameObject::Find("CannonSceneManager")) sceneManager = m->GetComponent<CannonSceneManager>();
}

bool CannonBallCollisionController::Ignored(const GameObject* other) const {
    const CannonBallController* root = rootController.get();
    // With no root controller there is no burst flag to consult, and just the ball-against-ball
    // test remains.
    if (root && root->bExploded) return true;
    return other && other->CompareTag("CannonBall") && gameObject()->CompareTag("CannonBall");
}

void CannonBallCollisionController::OnTriggerEnter(platform::Collider* other) {
    GameObject* g = other ? other->gameObject() : nullptr;
    if (!g || Ignored(g)) return;
    // The first sphere met is kept; another sphere touched before LateUpdate does not replace it.
    if (g->CompareTag("CollisionSphere") && !bSphereHit) {
        bSphereHit = true;
        spherePos = g->transform().position();
        hitSphere = g->GetComponent<SphereCollisionController>();
    } else if (g->CompareTag("RockPiece") && !bGoundHit) {
        // A piece lies two levels below the rock's root, so the search goes up to the grandparent
        // and down to its child "CollisionSphere". A hit on a piece thus counts as a hit on the
        // whole rock.
        GameObject* parent = g->parent();
        GameObject* grand = parent ? parent->parent() : nullptr;
        GameObject* sphereObj = grand ? getChildObject(grand, "CollisionSphere") : nullptr;
        auto* sphere = sphereObj ? sphereObj->GetComponent<SphereCollisionController>() : nullptr;
        if (sphere) {
            bSphereHit = true;
            // The burst is placed at the piece that was touched, not at the centre of the rock.
            spherePos = g->transform().position();
            hitSphere = sphere;
        } else {
            // A loose piece, or a rock without its sphere: the ball bursts where it met it.
            bGoundHit = true;
            groundPos = g->transform().position();
        }
    }
}

void CannonBallCollisionController::OnCollisionEnter(const platform::Collision& collision) {
    if (Ignored(collision.gameObject)) return;
    bGoundHit = true;
    // Uses the ball part's own position, since the other object may be a large surface whose
    // origin is far from the contact.
    groundPos = transform().position();
}

void CannonBallCollisionController::LateUpdate() {
    if (!bSphereHit && !bGoundHit) return;
    CannonBallController* root = rootController.get();
    if (root && root->bExploded) return;
    // Set before anything is reported, so that contacts arriving later are dropped by Ignored.
    if (root) root->bExploded = true;
    CannonSceneManager* manager = sceneManager.get();
    if (!manager) platform::Log::Warning("CannonBallCollisionController: no CannonSceneManager in the scene");
    if (bSphereHit) {
        // A rock that was already burst by an earlier ball scores nothing more: the ball
        // bursts there like on the ground.
        SphereCollisionController* sphere = hitSphere.get();
        // False for a rock that had already burst or a sphere that is gone; the manager then shows
        // the explosion without scoring.
        bool burst = sphere && sphere->ExplodeFracturedBall();
        if (manager) manager->CannonBallContact(burst, spherePos);
    } else if (manager) {
        manager->CannonBallContact(false, groundPos);
    }
    bSphereHit = bGoundHit = false;
    // Removes the object that carries this part; the ball's root is removed by its own timer.
    GameObject::Destroy(gameObject());
}
