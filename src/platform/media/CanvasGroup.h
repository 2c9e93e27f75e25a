#pragma once
// A canvas group: the alpha and the input flags of a UI subtree.
#include "platform/engine/Component.h"

namespace platform {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace platform
