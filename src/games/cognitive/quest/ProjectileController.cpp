/*
 * Moves a ball along x and works out its height from how far it has come. SetPositions stores the
 * flight and sets bPosSet last; until then Update does nothing. Each Update steps x, adds the arc
 * to the straight line from start to target, changes the parent once at the rim and destroys the
 * ball at the end.
 */
#include "games/cognitive/quest/ProjectileController.h"

#include <cmath>

#include "platform/engine/Engine.h"

void ProjectileController::SetPositions(float sx, float sy, float sz, float tx, float ty, float tz, float rimHeight,
                                        platform::GameObject* nextContainer, bool gettingIn) {
    shootPos = {sx, sy, sz};
    targetPos = {tx, ty, tz};
    outHeight = rimHeight;
    nextBallContainer = nextContainer;
    bGettingIn = gettingIn;
    bChangeParent = false;
    shootX = sx;
    targetX = tx;
    dist = std::fabs(tx - sx);
    transform().SetPosition(shootPos);
    bPosSet = true;
}

void ProjectileController::Update() {
    if (!bPosSet) return;
    platform::Transform& t = transform();
    const platform::Vector3 now = t.position();
    const float step = speed * static_cast<float>(platform::Time::deltaTime());
    // The last step lands exactly on the target x. This prevents overshooting and lets the end
    // test below compare for equality.
    if (std::fabs(targetX - now.x) <= step)
        nextX = targetX;
    else
        nextX = now.x + (targetX > now.x ? step : -step);
    // A flight without x distance (a scene fault) goes straight to its target height.
    const float progress = dist > 0 ? platform::math::Clamp01(std::fabs(nextX - shootX) / dist) : 1.0f;
    baseY = shootPos.y + (targetPos.y - shootPos.y) * progress;
    // A parabola that is 0 at both ends: for a flight from 0 to 400, x = 200 gives -40000 /
    // -40000, so the full 240.
    height = dist > 0 ? kArcHeight * (nextX - shootX) * (nextX - targetX) / (-0.25f * dist * dist) : 0.0f;
    const platform::Vector3 pos{nextX, baseY + height, now.z};
    t.SetPosition(pos);

    if (!bChangeParent) {
        const bool crossed = bGettingIn ? pos.y < outHeight : pos.y > outHeight;
        if (crossed) {
            bChangeParent = true;
            if (platform::GameObject* next = nextBallContainer.get()) gameObject()->SetParent(next, true);
        }
    }
    // At the target x the flight has ended, also when the scene put the target at another z.
    if (platform::math::Distance(pos, targetPos) < 0.1f || nextX == targetX) {
        bPosSet = false;
        platform::GameObject::Destroy(gameObject());
    }
}
