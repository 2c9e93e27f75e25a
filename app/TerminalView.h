#pragma once
// The terminal face of the app: what the current scene shows, read from its components in the
// order it is laid out. Its buttons, toggles, dropdowns, sliders and input fields are numbered,
// so that the user can act by typing; texts are listed with their ink, and a number with the
// name of its object ("ScoreText: 6"); pictures, 3D things with a renderer and small figures
// made of parts (a letter with its dashes) with what they show, their ink, turn, size and
// place in screen pixels; lights and playing effects (the feedback of the EEG scenes); bars and
// many alike dots (a graph) as lines of block characters; the on-screen sticks and hold buttons
// by name; and where a touch reaches something, where a dragged piece can be let go, a top-down
// camera's view as a character map and a walker's own view as a line of shades.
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
    class Walk;
    std::vector<Control> controls_;
};
