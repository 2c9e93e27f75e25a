/*
 * Sets the bodies of the direct children loose in a burst, then switches those children off
 * through a delayed call made by name.
 */
#include "platform/media/FracturedObject.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

// The string has to match the one Explode passes to Invoke and CancelInvoke.
FracturedObject::FracturedObject() { RegisterMethod("HidePieces", &FracturedObject::HidePieces); }

void FracturedObject::Explode(const Vector3& localPoint, float force) {
    GameObject* g = gameObject();
    if (!g) return;
    Transform* parent = transform().parent();
    Vector3 world = parent ? parent->TransformPoint(localPoint) : localPoint;
    lastPoint_ = world;
    ++explodeCount_;
    for (int i = 0; i < g->childCount(); ++i) {
        GameObject* piece = g->GetChild(i);
        auto* body = piece->GetComponent<Rigidbody>();
        if (!body) continue;
        body->isKinematic = false;
        body->useGravity = true;
        body->AddExplosionForce(force, world, explosionRadius, 0.0f, ForceMode::Impulse);
    }
    if (pieceLifetime > 0 && g->activeInHierarchy()) {
        // A new burst restarts the countdown: with a lifetime of 5, bursts at 0 and 3 hide the
        // pieces at 8.
        CancelInvoke("HidePieces");
        Invoke("HidePieces", pieceLifetime);
    }
}

void FracturedObject::HidePieces() {
    GameObject* g = gameObject();
    for (int i = 0; g && i < g->childCount(); ++i) g->GetChild(i)->SetActive(false);
}

}  // namespace platform
