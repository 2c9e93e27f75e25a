#pragma once
// A button that reports its press and its release apart (a key held down on the screen, such
// as a map button shown while held). The shell (or a test) calls Press and Release; a press
// while held, or a release while not held, does nothing. A held button that is hidden or
// switched off is released.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace platform {

class HoldButton : public Component {
public:
    Event<> onPress;
    Event<> onRelease;
    bool interactable = true;

    bool Press() {
        if (!interactable || held_ || !isActiveAndEnabled()) return false;
        held_ = true;
        onPress.Invoke();
        return true;
    }
    bool Release() {
        if (!held_) return false;
        held_ = false;
        onRelease.Invoke();
        return true;
    }
    bool held() const { return held_; }
    void OnDisable() override { Release(); }

private:
    bool held_ = false;
};

}  // namespace platform
