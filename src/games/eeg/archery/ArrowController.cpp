/*
 * Moves an arrow along its path frame by frame and reports the arrival. Shoot starts the path and
 * sets bOnGoing, Update advances the arrow while that flag is set, and the end of the path calls
 * the hit handlers once.
 */
#include "games/eeg/archery/ArrowController.h"

#include "games/eeg/archery/Lumeris.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

using platform::GameObject;

void ArrowController::Awake() {
    // A copied arrow still points at the template's flame: take its own.
    GameObject* own = gameObject() ? gameObject()->FindChild("Flame") : nullptr;
    // Without a Flame child of its own, the arrow keeps the reference only if it lies under the
    // same root, so it never turns another arrow's flame.
    if (own)
        flame = own;
    else if (flame && flame->Root() != gameObject()->Root())
        flame = nullptr;
}

void ArrowController::Shoot(Lumeris* c) {
    if (!c) {
        platform::Log::Warning("ArrowController.Shoot: no path to fly");
        return;
    }
    // distanceTravelled is not reset here; the archer makes a new arrow for each shot.
    lumeris = c;
    c->path().StartFollowing();
    if (GameObject* f = flame.get()) f->transform().SetEulerAngles({15.0f, -179.0f, 256.0f});
    bOnGoing = true;
}

void ArrowController::AddArrowHitTargetHandler(std::function<void()> handler) {
    ArrowHitTargetHandlers.Subscribe(std::move(handler));
}

void ArrowController::Update() {
    Lumeris* c = lumeris.get();
    if (!c || !bOnGoing) return;
    VertexPath& path = c->path();
    distanceTravelled += speed * static_cast<float>(platform::Time::deltaTime());
    transform().SetPosition(path.GetPointAtDistance(distanceTravelled, endOfPathInstruction));
    transform().SetRotation(path.GetRotationAtDistance(distanceTravelled, endOfPathInstruction));
    // Tested after the move, so the arrow already stands at its last point when the handlers run.
    if (!path.IsOngoing()) {
        if (GameObject* f = flame.get()) f->transform().SetEulerAngles({-59.0f, -179.0f, 256.0f});
        ArrowHitTargetHandlers.Invoke();
        bOnGoing = false;
    }
}
