#pragma once
// A dropdown: its options, the chosen index, and the caption that shows the choice.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/media/Assets.h"

namespace platform {

class Text;

class Dropdown : public Component {
public:
    struct OptionData {
        std::string text;
        SpritePtr image;
    };
    std::vector<OptionData> options;
    Event<int> onValueChanged;
    bool interactable = true;
    Text* captionText = nullptr;

    int value() const { return value_; }
    // Clamps to the options and notifies the listeners on a change.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& opts);
    void RefreshShownValue();
    // The user's choice of an option.
    bool Choose(int index);

private:
    int Clamp(int v) const;
    int value_ = 0;
};

}  // namespace platform
