/*
 * Holds a text and a focus flag, and raises events as either changes. Type focuses the field and
 * appends through SetText; Submit raises onSubmit and then leaves through DeactivateInputField,
 * which raises onEndEdit.
 */
#include "platform/ui/InputField.h"

#include "platform/engine/GameObject.h"

namespace platform {

// With a limit of 5, "abcdefg" becomes "abcde"; zero or a negative limit cuts nothing.
std::string InputField::Limit(std::string v) const {
    if (characterLimit > 0 && static_cast<int>(v.size()) > characterLimit)
        v.resize(static_cast<std::size_t>(characterLimit));
    return v;
}

void InputField::SetText(std::string value) {
    value = Limit(std::move(value));
    // Compared after the cut, so typing into a full field raises no change event.
    if (value == text_) return;
    text_ = std::move(value);
    onValueChanged.Invoke(text_);
}

// The field losing focus raises its onEndEdit before this one raises onSelect. Calling this on a
// focused field raises no second onSelect.
void InputField::ActivateInputField() {
    if (!interactable || !isActiveAndEnabled()) return;
    // One field has the focus at a time.
    for (InputField* other : GameObject::FindObjectsOfType<InputField>())
        if (other != this && other->focused_) other->DeactivateInputField();
    if (!focused_) {
        focused_ = true;
        onSelect.Invoke();
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again does not raise
    // onEndEdit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

bool InputField::Type(const std::string& typed) {
    if (!interactable || !isActiveAndEnabled()) return false;
    ActivateInputField();
    SetText(text_ + typed);
    return true;
}

bool InputField::Submit() {
    if (!focused_) return false;
    onSubmit.Invoke(text_);
    DeactivateInputField();
    return true;
}

}  // namespace platform
