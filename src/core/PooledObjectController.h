#pragma once
// Base of objects that come from a pool and give themselves back.
#include "core/BasicObject.h"
#include "core/ObjectPooler.h"
#include "platform/engine/Object.h"
#include "platform/physics/Rigidbody.h"

class PooledObjectController : public BasicObject {
public:
    PooledObjectController();

    // Set-up step: InitPooledObject(). Subclasses with a set-up of their own call it themselves.
    void Awake() override;

    // Stops the body (if any) and gives the object back to the scene's pool. Reached as the
    // delayed call "ToPool".
    void ToPool();
    // "ToPool" in 1 s.
    void BasicLaunch();

protected:
    // The object's rigid body and the scene's "ObjectPooler".
    void InitPooledObject();

    platform::Ref<ObjectPooler> objectPooler;
    platform::Ref<platform::Rigidbody> rigidbody;
};
