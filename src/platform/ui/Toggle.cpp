/*
 * Changes a toggle's state; switching one on makes its group switch the others off through
 * SetIsOn, so their events come before its own.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/GameObject.h"

namespace platform {

void Toggle::SetIsOn(bool value) {
    if (isOn_ == value) return;
    isOn_ = value;
    if (value && group) group->NotifyOn(this);
    onValueChanged.Invoke(value);
}

bool Toggle::Press() {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Already on and must stay on: the tap counts as handled but changes nothing.
    if (group && isOn_ && !group->allowSwitchOff) return true;
    SetIsOn(!isOn_);
    return true;
}

void ToggleGroup::NotifyOn(Toggle* on) {
    for (Toggle* t : GameObject::FindObjectsOfType<Toggle>(true))
        if (t != on && t->group == this && t->isOn()) t->SetIsOn(false);
}

}  // namespace platform
