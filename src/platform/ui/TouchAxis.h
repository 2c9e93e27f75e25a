#pragma once
// An on-screen stick or d-pad: the value (x, y, each -1..1) the trainee's thumb holds it at,
// found by its axis name (the object's name when `axisName` is empty). A stick that is hidden,
// switched off or released reads (0, 0). The shell feeds the thumb through Hold/Release.
#include <string>

#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace platform {

class TouchAxis : public Component {
public:
    std::string axisName;

    void Hold(const Vector2& value);
    void Release() { value_ = {0, 0}; }
    Vector2 value() const { return isActiveAndEnabled() ? value_ : Vector2(0, 0); }
    const std::string& AxisName() const;

    // The value of the first active stick of that name, (0, 0) when there is none.
    static Vector2 Get(const std::string& name);
    static TouchAxis* Find(const std::string& name);

private:
    Vector2 value_{0, 0};
};

}  // namespace platform
