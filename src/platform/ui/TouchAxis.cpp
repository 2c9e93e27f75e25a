/*
 * Stores where the thumb holds a stick and looks sticks up by axis name, so that a missing stick
 * reads like an idle one.
 */
#include "platform/ui/TouchAxis.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace platform {

void TouchAxis::Hold(const Vector2& v) {
    // (2, -0.4) becomes (1, -0.4). NaN is caught first, since std::clamp would not bring it into
    // range.
    auto clamp = [](float f) { return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f; };
    value_ = {clamp(v.x), clamp(v.y)};
}

const std::string& TouchAxis::AxisName() const { return axisName.empty() ? name() : axisName; }

TouchAxis* TouchAxis::Find(const std::string& n) {
    for (TouchAxis* t : GameObject::FindObjectsOfType<TouchAxis>())
        if (t->IsAlive() && t->isActiveAndEnabled() && t->AxisName() == n) return t;
    return nullptr;
}

Vector2 TouchAxis::Get(const std::string& n) {
    TouchAxis* t = Find(n);
    return t ? t->value() : Vector2(0, 0);
}

}  // namespace platform
