/*
 * Advances a camera along its path with a speed that grows up to a limit, while bFollowing is set.
 */
#include "games/eeg/archery/CameraDollyController.h"

#include <algorithm>

#include "games/eeg/archery/Lumeris.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void CameraDollyController::SetFollowing(bool bFollow) {
    bFollowing = bFollow;
    if (bFollow) {
        speed = kStartSpeed;
        distanceTravelled = 0;
    }
}

void CameraDollyController::Update() {
    if (!bFollowing) return;
    const float dt = static_cast<float>(platform::Time::deltaTime());
    // Speed rises before the distance does: a first frame of 0.1 s gives 18.8 units/s and 1.88
    // units.
    speed = std::min(speed + kAcceleration * dt, maxSpeed);
    distanceTravelled += speed * dt;
    Lumeris* c = lumeris.get();
    if (!c) return;
    transform().SetPosition(c->path().GetPointAtDistance(distanceTravelled, endOfPathInstruction));
}
