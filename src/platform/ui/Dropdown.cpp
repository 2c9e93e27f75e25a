/*
 * Keeps a chosen index within the option list and mirrors the chosen option's text in the caption.
 * Choose filters the user's input and passes it to SetValue, which notifies listeners; the other
 * methods that change options or value only refresh the caption.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/ui/Text.h"

namespace platform {

// The empty case comes first because std::clamp needs an upper bound no lower than 0, and size - 1
// would be -1.
int Dropdown::Clamp(int v) const {
    if (options.empty()) return 0;
    return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int v) {
    v = Clamp(v);
    // Choosing the option already chosen changes nothing: no notice, and the caption stays as
    // its owner last wrote it.
    if (v == value_) return;
    value_ = v;
    // The value and caption are both up to date before listeners run, so a listener reads the new
    // state.
    RefreshShownValue();
    onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = Clamp(v);
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& opts) {
    options.insert(options.end(), opts.begin(), opts.end());
    RefreshShownValue();
}

// Clamps again because options is public and may have shrunk since value_ was set.
void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    if (options.empty())
        captionText->SetText("");
    else
        captionText->SetText(options[static_cast<std::size_t>(Clamp(value_))].text);
}

// An index out of range is refused here, not clamped. Choosing the current option again returns
// true although SetValue then notifies nobody.
bool Dropdown::Choose(int index) {
    if (!interactable || !isActiveAndEnabled()) return false;
    if (index < 0 || index >= static_cast<int>(options.size())) return false;
    SetValue(index);
    return true;
}

}  // namespace platform
