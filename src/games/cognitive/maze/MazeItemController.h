#pragma once
// An item of the maze: spins about its own up axis, lays its optional quad flat facing up, and
// when a collider enters its trigger for the first time reports the hit to the scene manager
// and is removed.
#include "core/BasicObject.h"
#include "platform/engine/Object.h"

class MazeSceneManager;

class MazeItemController : public BasicObject {
public:
    float speed = 20.0f;  // degrees per second
    platform::Ref<MazeSceneManager> mazeManager;
    platform::Ref<platform::GameObject> quad;
    bool IsHit = false;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider* other) override;
};
