#pragma once
// The protocol choice by hand (build index 20): a toggle per protocol; OK takes the last one
// that is on, tells the server and returns to the menu.
#include <vector>

#include "platform/engine/Object.h"
#include "session/BasicSceneManager.h"

namespace platform {
class Text;
class Toggle;
}  // namespace platform

class SelectSceneManager : public BasicSceneManager {
public:
    // Toggle i stands for protocol number i + 1; child 2 of each holds its label.
    std::vector<platform::Ref<platform::Toggle>> toggles;
    platform::Ref<platform::Text> choiceText;

    void Start() override;
    void OKButtonClicked();
    void CancelButtonClicked();
};
