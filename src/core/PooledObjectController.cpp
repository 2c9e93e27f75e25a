/*
 * Lets a pooled object hand itself back, at once through ToPool or a second later through
 * BasicLaunch. InitPooledObject looks up the body and the pooler once and keeps references to
 * them, so it has to run before ToPool.
 */
#include "core/PooledObjectController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

using platform::GameObject;

PooledObjectController::PooledObjectController() {
    // BasicLaunch passes this same text to Invoke, so the two must stay alike.
    RegisterMethod("ToPool", &PooledObjectController::ToPool);
    RegisterMethod("BasicLaunch", &PooledObjectController::BasicLaunch);
}

void PooledObjectController::Awake() { InitPooledObject(); }

void PooledObjectController::InitPooledObject() {
    rigidbody = GetComponent<platform::Rigidbody>();
    ObjectPooler* pooler = nullptr;
    if (GameObject* holder = GameObject::Find("ObjectPooler")) pooler = holder->GetComponent<ObjectPooler>();
    // Reached when no object is called "ObjectPooler" or the one found lacks the component.
    if (!pooler) pooler = GameObject::FindObjectOfType<ObjectPooler>(true);
    objectPooler = pooler;
}

void PooledObjectController::ToPool() {
    // The same object is spawned again later, and spawning sets only position and rotation;
    // without this it would start with its old velocity.
    if (platform::Rigidbody* body = rigidbody.get()) body->velocity = {0, 0, 0};
    if (ObjectPooler* pooler = objectPooler.get()) {
        pooler->ReturnToPool(gameObject());
        return;
    }
    // The object stays active in this case.
    platform::Log::Warning("PooledObjectController on '" + name() + "': no ObjectPooler to return to");
}

void PooledObjectController::BasicLaunch() { Invoke("ToPool", 1.0); }
