/*
 * Holds a number set within a range and tells listeners when SetValue changes it.
 */
#pragma once
// A slider between a minimum and a maximum.
#include <algorithm>
#include <cmath>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace platform {

class Slider : public Component {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) {
        // std::clamp needs minValue <= maxValue.
        v = std::clamp(v, minValue, maxValue);
        if (wholeNumbers) v = std::round(v);
        if (v == value_) return;
        // Stored before the event, so a listener that sets the same value again stops at the check
        // above.
        value_ = v;
        onValueChanged.Invoke(value_);
    }
    void SetValueWithoutNotify(float v) {
        value_ = std::clamp(v, minValue, maxValue);
        if (wholeNumbers) value_ = std::round(value_);
    }
    float normalizedValue() const {
        // 15 in 10..20 gives 0.5; an empty range gives 0, not a division by zero.
        return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
    }

private:
    float value_ = 0;
};

}  // namespace platform
