/*
 * Lets a rock burst once and tells the caller whether this call did it, which decides whether the
 * hit scores.
 */
#include "games/cognitive/cannon/SphereCollisionController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/FracturedObject.h"
#include "platform/physics/Collider.h"

bool SphereCollisionController::ExplodeFracturedBall() {
    if (bExploded) return false;
    // Set even when the pre-broken object is missing, so such a rock still counts as burst when
    // the scene manager looks for remaining ones.
    bExploded = true;
    if (platform::FracturedObject* f = fracturedBall.get())
        f->Explode(transform().localPosition, kExplosionForce);
    else
        platform::Log::Warning("SphereCollisionController: " + name() + " has no pre-broken object");
    if (auto* c = GetComponent<platform::Collider>()) c->SetEnabled(false);
    return true;
}
