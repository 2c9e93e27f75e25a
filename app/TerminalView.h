#pragma once
// The terminal face of the app: the visible texts of the current scene, and its buttons,
// toggles, dropdowns, sliders and input fields numbered, so that the user can act by typing.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class TerminalView {
public:
    struct Control {
        enum class Kind { Button, Toggle, Dropdown, Slider, InputField } kind;
        platform::Ref<platform::Component> widget;
        std::string label;
        bool covered = false;  // behind an open popup, out of the finger's reach
    };

    // Renders the active scene and the kept objects (active objects only).
    std::string Render();
    const std::vector<Control>& Controls() const { return controls_; }

    // Carries out one command line; returns a message for the user (empty when fine).
    //   N            press button N / flip toggle N / focus field N
    //   N VALUE      choose option VALUE (index or text) of dropdown N, set slider N,
    //                or type VALUE into field N (replacing its text)
    std::string Execute(const std::string& line);

private:
    std::vector<Control> controls_;
};
