/*
 * Creates the basic pieces of a scene tree and ties button presses to actions. The visual builders
 * go through Object, which gives each new object its rect transform before the specific components
 * are added. Popups nest in two hidden levels, the panel and the window inside it, so both have to
 * be activated before a window shows. BindButton works on a finished tree: it finds the button by
 * name, so it must run after the button is made.
 */
#include "scenes/SceneKit.h"

#include "core/BasicObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using platform::GameObject;

GameObject* SceneKit::Object(const std::string& name, GameObject* parent, bool active) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<platform::RectTransform>();
    if (!active) go->SetActive(false);
    return go;
}

platform::Text* SceneKit::MakeText(GameObject* parent, const std::string& name, const std::string& text) {
    auto* t = Object(name, parent)->AddComponent<platform::Text>();
    t->SetText(text);
    return t;
}

platform::Image* SceneKit::MakeImage(GameObject* parent, const std::string& name) {
    return Object(name, parent)->AddComponent<platform::Image>();
}

platform::Button* SceneKit::MakeButton(GameObject* parent, const std::string& name, const std::string& label) {
    GameObject* go = Object(name, parent);
    go->AddComponent<platform::Image>();
    auto* b = go->AddComponent<platform::Button>();
    // An empty label falls back to the object's name, so MakeButton(p, "OkButton") shows
    // "OkButton" and this builder cannot give a blank caption.
    MakeText(go, "Text", label.empty() ? name : label);
    return b;
}

platform::Dropdown* SceneKit::MakeDropdown(GameObject* parent, const std::string& name,
                                           const std::vector<std::string>& options) {
    GameObject* go = Object(name, parent);
    go->AddComponent<platform::Image>();
    auto* d = go->AddComponent<platform::Dropdown>();
    d->captionText = MakeText(go, "Label");
    // Without options the dropdown is left empty, for a caller to fill later.
    if (!options.empty()) d->AddOptions(options);
    return d;
}

GameObject* SceneKit::MakeCanvas(const std::string& name) {
    GameObject* go = Object(name);
    go->AddComponent<platform::CanvasScaler>();
    return go;
}

GameObject* SceneKit::MakeHud(GameObject* canvas) {
    GameObject* hud = Object("HUDPanel", canvas);
    hud->AddComponent<platform::Image>();
    return hud;
}

GameObject* SceneKit::MakePopupPanel(GameObject* hud) {
    GameObject* panel = Object("PopupPanel", hud);
    panel->AddComponent<platform::Image>()->color = platform::Color(0, 0, 0, 0.5f);
    panel->SetActive(false);
    return panel;
}

GameObject* SceneKit::MakePopup(GameObject* panel, const std::string& name, const std::string& title) {
    GameObject* popup = Object(name, panel);
    popup->tag = kPopupWindowTag;
    popup->AddComponent<platform::Image>();
    // An empty title makes no "TitleText" child at all, so code that looks for one must expect
    // none.
    if (!title.empty()) MakeText(popup, "TitleText", title);
    popup->SetActive(false);
    return popup;
}

GameObject* SceneKit::MakeSpinner(GameObject* parent, const std::string& name) {
    GameObject* go = Object(name, parent);
    go->AddComponent<platform::Image>();
    return go;
}

// Returns true only when the action has been subscribed. The action may capture a raw pointer to
// its target, as the scene assets do, because the target's life token is checked before each call.
bool SceneKit::BindButton(GameObject* root, const std::string& name, const platform::Component* target,
                          std::function<void()> action) {
    GameObject* go = BasicObject::getChildObject(root, name);
    auto* button = go ? go->GetComponent<platform::Button>() : nullptr;
    // A null target is refused in the same way as a missing button and gives the same warning.
    if (!button || !target) {
        platform::Log::Warning("scene asset: no button \"" + name + "\" to bind");
        return false;
    }
    // Held weakly, so the subscription does not keep the target's token in existence.
    std::weak_ptr<platform::LifeToken> life = target->Token();
    button->onClick.Subscribe([life, action = std::move(action)] {
        auto alive = life.lock();
        // Two checks are needed: lock() gives null once the token is destroyed, while the flag
        // covers a token that something else still holds after it was marked dead. The action is
        // skipped in both cases, before its captured pointer is used.
        if (alive && alive->alive) action();
    });
    return true;
}
