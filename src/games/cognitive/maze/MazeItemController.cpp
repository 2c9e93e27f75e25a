#include "games/cognitive/maze/MazeItemController.h"

#include "games/cognitive/maze/MazeSceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

using platform::GameObject;

void MazeItemController::Awake() {
    // A copy of the template still names the template's quad: take the own child of that name.
    if (GameObject* q = quad.get(); q && q->Root() != gameObject()->Root()) quad = gameObject()->FindChild(q->name);
    if (GameObject* q = quad.get()) q->transform().SetRotation(platform::math::Euler(90, 0, 0));
}

void MazeItemController::Update() {
    transform().Rotate({0, speed * static_cast<float>(platform::Time::deltaTime()), 0});
}

void MazeItemController::OnTriggerEnter(platform::Collider* other) {
    if (IsHit) return;
    IsHit = true;
    if (MazeSceneManager* m = mazeManager.get()) m->ItemHit(other);
    GameObject::Destroy(gameObject());
}
