#pragma once
// The contact part of a cannon ball (the child that carries its collider). Contacts of a frame
// are gathered and judged after the frame's updates: a rock hit wins over a ground hit; either
// bursts the ball once and removes this part. Nothing counts once the ball has burst, nor a
// contact between two cannon balls.
#include "core/BasicObject.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"

class CannonBallController;
class CannonSceneManager;
class SphereCollisionController;

class CannonBallCollisionController : public BasicObject {
public:
    platform::Ref<CannonBallController> rootController;
    platform::Ref<CannonSceneManager> sceneManager;
    bool bSphereHit = false;
    bool bGoundHit = false;
    platform::Vector3 spherePos{0, 0, 0};
    platform::Vector3 groundPos{0, 0, 0};
    platform::Ref<SphereCollisionController> hitSphere;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter(platform::Collider* other) override;
    void OnCollisionEnter(const platform::Collision& collision) override;

private:
    bool Ignored(const platform::GameObject* other) const;
};
