/*
 * Polls the keys once per update and acts on two inputs that Start picks from the scene's list, so
 * Start must run before Tab can do anything. Return calls the delegate if one is set, whichever
 * input has the focus.
 */
#include "server/TabInputController.h"

#include "platform/engine/Log.h"
#include "server/KeyInput.h"

platform::InputField* TabInputController::Raw(std::size_t index) const {
    if (index >= rawInputFields.size()) return nullptr;
    return rawInputFields[index].get();
}

void TabInputController::Start() {
    inputFields[0] = Raw(0);
    // The XV edition takes index 2 and skips the password at index 1.
    inputFields[1] = Raw(bXvVersion ? 2 : 1);
    if (!inputFields[0] || !inputFields[1]) platform::Log::Warning("TabInputController: an input of the form is missing");
}

void TabInputController::Update() {
    if (KeyInput::GetKeyDown(KeyCode::Tab)) {
        // Decide first, then move: the input that just got the focus must not pass it on again.
        int focused = -1;
        for (std::size_t i = 0; i < inputFields.size(); ++i) {
            platform::InputField* field = inputFields[i].get();
            if (field && field->isFocused()) focused = static_cast<int>(i);
        }
        // With the focus outside both inputs, Tab does nothing.
        if (focused < 0) return;
        // Wraps round: from input 1, (1 + 1) % 2 gives 0.
        const int next = (focused + 1) % static_cast<int>(inputFields.size());
        if (platform::InputField* field = inputFields[static_cast<std::size_t>(next)].get()) {
            field->ActivateInputField();
            iInputSelected = next;
        }
    } else if (KeyInput::GetKeyDown(KeyCode::Return)) {
        if (_delegate) _delegate();
    }
}
