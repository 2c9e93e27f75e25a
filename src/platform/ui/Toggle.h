#pragma once
// A toggle (switch or check box), optionally in a group where one is on at a time.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace platform {

class ToggleGroup;

class Toggle : public Component {
public:
    Event<bool> onValueChanged;
    bool interactable = true;
    ToggleGroup* group = nullptr;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }
    // The user's tap: flips the toggle (a toggle of a group cannot be switched off by a tap).
    bool Press();

private:
    bool isOn_ = false;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void NotifyOn(Toggle* on);
};

}  // namespace platform
