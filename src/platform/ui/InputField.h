#pragma once
// A text input field with focus. Type() is the user's typing; Submit() ends the edit.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace platform {

class InputField : public Component {
public:
    enum class ContentType { Standard, Password, IntegerNumber, DecimalNumber, EmailAddress };
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit
    bool interactable = true;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;
    Event<> onSelect;

    const std::string& text() const { return text_; }
    // Sets the text and notifies value listeners (as a script writing the field does).
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value) { text_ = Limit(std::move(value)); }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void Select() { ActivateInputField(); }
    void DeactivateInputField();

    // The user's input: focuses the field and appends text.
    bool Type(const std::string& typed);
    // The user's enter key: submits and ends the edit.
    bool Submit();

private:
    std::string Limit(std::string v) const;
    std::string text_;
    bool focused_ = false;
};

}  // namespace platform
