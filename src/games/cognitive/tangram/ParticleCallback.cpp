/*
 * Forwards the stop of the particle system on the same object to the DropZoneManager. Awake
 * subscribes and keeps the id, and OnDestroy hands it back only when a subscription was made.
 */
#include "games/cognitive/tangram/ParticleCallback.h"

#include "games/cognitive/tangram/DropZoneManager.h"
#include "platform/engine/Log.h"
#include "platform/media/ParticleSystem.h"

void ParticleCallback::Awake() {
    auto* ps = GetComponent<platform::ParticleSystem>();
    if (!ps) {
        platform::Log::Warning("ParticleCallback: no particle effect on '" + name() + "'");
        return;
    }
    auto token = Token();
    // The handler holds the life token instead of this, so a stop that arrives after this object's
    // end returns early.
    subscription_ = ps->onStopped.Subscribe([token] {
        auto t = token.lock();
        if (!t || !t->alive) return;
        if (DropZoneManager* m = DropZoneManager::Instance.get()) m->CorrectParticleStopActionCallBack();
    });
    subscribed_ = true;
}

void ParticleCallback::OnDestroy() {
    if (!subscribed_) return;
    if (auto* ps = GetComponent<platform::ParticleSystem>()) ps->onStopped.Unsubscribe(subscription_);
    subscribed_ = false;
}
