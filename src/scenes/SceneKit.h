#pragma once
// Small builders for scene assets: objects, texts, buttons with a label, dropdowns with a
// caption, images, the HUD and its popup panel, popup windows, the scene manager's object, and
// the bindings of buttons to public operations. Every builder returns what it made; names are
// the ones the code looks up.
//
// Layout, in the 1920 x 1080 canvas (origin at the centre, y up): a canvas has the screen's
// size, the HUD and the popup panel cover it, a popup window stands in the middle and puts
// each new child in the next row from its top, a text has room for a line, a button or a
// dropdown is a control's size with its label over its face; everything else stands at its
// parent's centre until the scene places it.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/math/Math.h"
#include "platform/media/AudioSource.h"

namespace platform {
class Button;
class Dropdown;
class Image;
class Text;
}  // namespace platform

class SceneKit {
public:
    static constexpr const char* kPopupWindowTag = "PopupWindow";
    static constexpr platform::Vector2 kTextSize{600, 60};
    static constexpr platform::Vector2 kControlSize{300, 72};
    static constexpr platform::Vector2 kPopupSize{960, 640};
    static constexpr platform::Color kPopupColour{0.16f, 0.19f, 0.24f, 1.0f};
    // The backdrop of the screens whose scene base sets no colour of its own.
    static constexpr platform::Color kScreenColour{0.11f, 0.2f, 0.31f, 1.0f};

    // A plain object (with a rect transform) under `parent`, or at the scene root.
    static platform::GameObject* Object(const std::string& name, platform::GameObject* parent = nullptr,
                                        bool active = true);
    // Puts an object at a place of its parent's rect (from the centre) with a size.
    static void Place(platform::GameObject* go, const platform::Vector2& at, const platform::Vector2& size);
    static platform::Text* MakeText(platform::GameObject* parent, const std::string& name,
                                    const std::string& text = "");
    static platform::Image* MakeImage(platform::GameObject* parent, const std::string& name);
    // A button with an image and a child "Text" carrying its label.
    static platform::Button* MakeButton(platform::GameObject* parent, const std::string& name,
                                        const std::string& label = "");
    // A dropdown with its caption text in a child "Label".
    static platform::Dropdown* MakeDropdown(platform::GameObject* parent, const std::string& name,
                                            const std::vector<std::string>& options = {});
    // The canvas root of a screen ("Canvas", with a canvas scaler).
    static platform::GameObject* MakeCanvas(const std::string& name = "Canvas");
    // "HUDPanel" over the whole canvas with its backdrop image (the colour the scene base sets
    // by edition), which takes no touches.
    static platform::GameObject* MakeHud(platform::GameObject* canvas);
    // "PopupPanel" under the HUD, hidden until a popup opens.
    static platform::GameObject* MakePopupPanel(platform::GameObject* hud);
    // A popup window: a hidden direct child of the popup panel tagged "PopupWindow", with an
    // optional title text "TitleText".
    static platform::GameObject* MakePopup(platform::GameObject* panel, const std::string& name,
                                           const std::string& title = "");
    // An image that a spinner tween turns.
    static platform::GameObject* MakeSpinner(platform::GameObject* parent, const std::string& name);

    // The scene manager's object, with the audio source the manager plays its sounds on.
    template <class M>
    static M* MakeManager(const std::string& name = "SceneManager") {
        platform::GameObject* go = platform::GameObject::Create(name);
        go->AddComponent<platform::AudioSource>();
        return go->AddComponent<M>();
    }

    // Binds a press of the button on the first object named `name` under `root` to an action
    // of `target` (a public operation); the action never runs once the target is gone. A
    // missing button is logged; false then.
    static bool BindButton(platform::GameObject* root, const std::string& name, const platform::Component* target,
                           std::function<void()> action);
};
