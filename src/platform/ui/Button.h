#pragma once
// A button: click listeners and an interactable flag. Press() is the user's (or a test's) tap:
// it reaches the listeners only while the button is interactable and shown. A click of the
// pointer on the button (on a canvas that takes touches) is such a press.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class Button : public Component, public IPointerClickHandler {
public:
    Event<> onClick;
    bool interactable = true;

    // True when the press reached the listeners.
    bool Press() {
        if (!interactable || !isActiveAndEnabled()) return false;
        onClick.Invoke();
        return true;
    }
    void OnPointerClick(PointerEventData&) override { Press(); }
};

}  // namespace platform
