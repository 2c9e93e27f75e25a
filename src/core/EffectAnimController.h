#pragma once
// A reward-effect object that the scene base hides when a scene starts.
#include "platform/engine/Component.h"

class EffectAnimController : public platform::Component {
public:
    EffectAnimController();
    // Deactivates the object.
    void HideEffectAnimator();
};
