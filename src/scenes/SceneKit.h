#pragma once
// Small builders for scene assets: objects, texts, buttons with a label, dropdowns with a
// caption, images, the HUD and its popup panel, popup windows, the scene manager's object, and
// the bindings of buttons to public operations. Every builder returns what it made; names are
// the ones the code looks up.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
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

    // A plain object (with a rect transform) under `parent`, or at the scene root.
    static platform::GameObject* Object(const std::string& name, platform::GameObject* parent = nullptr,
                                        bool active = true);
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
    // "HUDPanel" with its image (the colour the scene base sets by edition).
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
