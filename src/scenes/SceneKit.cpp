/*
 * Provides the building blocks from which the scenes are put together. The UI builders go through
 * Object, which gives a new object its rect transform and, inside a popup window, its row; they
 * then add components and a default size, and Place can override position and size afterwards. The
 * popup window tag set by MakePopup is what links it to the row logic in Object. BindButton comes
 * last in a scene, as it finds a button by name and needs a target that already exists.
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

namespace {

// The rows of a popup window, from the top: a new child of a window takes the next one.
constexpr float kPopupTopRow = 230.0f;
// Rows run down from the top row: 230, 150, 70, -10 and so on.
constexpr float kPopupRowStep = 80.0f;

// Anchors on the parent's opposite corners with no extra size make the object as large as its
// parent, and it follows the parent's size. The object must already have a rect transform, as
// those from Object do.
void Stretch(GameObject* go) {
    auto* rt = go->GetComponent<platform::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
}

}  // namespace

GameObject* SceneKit::Object(const std::string& name, GameObject* parent, bool active) {
    // The row is counted before the new object is created, since that would already be one of the
    // children. With two children in the window the new one gets row 2, y = 230 - 2 * 80 = 70.
    // Children without a rect transform take no row.
    int row = 0;
    if (parent && parent->tag == kPopupWindowTag)
        for (int i = 0; i < parent->childCount(); ++i) row += parent->GetChild(i)->GetComponent<platform::RectTransform>() ? 1 : 0;
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<platform::RectTransform>();
    if (parent && parent->tag == kPopupWindowTag) rt->anchoredPosition = {0, kPopupTopRow - kPopupRowStep * static_cast<float>(row)};
    if (!active) go->SetActive(false);
    return go;
}

// A null object or one without a rect transform is left alone. In a popup window this replaces the
// row position, but the object still counts as a row for the children made after it.
void SceneKit::Place(GameObject* go, const platform::Vector2& at, const platform::Vector2& size) {
    if (!go) return;
    auto* rt = go->GetComponent<platform::RectTransform>();
    if (!rt) return;
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
}

platform::Text* SceneKit::MakeText(GameObject* parent, const std::string& name, const std::string& text) {
    GameObject* go = Object(name, parent);
    go->GetComponent<platform::RectTransform>()->sizeDelta = kTextSize;
    auto* t = go->AddComponent<platform::Text>();
    t->SetText(text);
    return t;
}

platform::Image* SceneKit::MakeImage(GameObject* parent, const std::string& name) {
    return Object(name, parent)->AddComponent<platform::Image>();
}

platform::Button* SceneKit::MakeButton(GameObject* parent, const std::string& name, const std::string& label) {
    GameObject* go = Object(name, parent);
    go->GetComponent<platform::RectTransform>()->sizeDelta = kControlSize;
    go->AddComponent<platform::Image>();
    auto* b = go->AddComponent<platform::Button>();
    // An empty label falls back to the object's name, so a button made without one still shows a
    // text.
    platform::Text* text = MakeText(go, "Text", label.empty() ? name : label);
    Stretch(text->gameObject());
    text->color = platform::Color::Black();
    return b;
}

platform::Dropdown* SceneKit::MakeDropdown(GameObject* parent, const std::string& name,
                                           const std::vector<std::string>& options) {
    GameObject* go = Object(name, parent);
    go->GetComponent<platform::RectTransform>()->sizeDelta = kControlSize;
    go->AddComponent<platform::Image>();
    auto* d = go->AddComponent<platform::Dropdown>();
    d->captionText = MakeText(go, "Label");
    Stretch(d->captionText->gameObject());
    d->captionText->color = platform::Color::Black();
    // Without options the dropdown starts empty and can be filled later.
    if (!options.empty()) d->AddOptions(options);
    return d;
}

GameObject* SceneKit::MakeCanvas(const std::string& name) {
    GameObject* go = Object(name);
    go->GetComponent<platform::RectTransform>()->sizeDelta = {1920, 1080};
    go->AddComponent<platform::CanvasScaler>();
    return go;
}

GameObject* SceneKit::MakeHud(GameObject* canvas) {
    GameObject* hud = Object("HUDPanel", canvas);
    Stretch(hud);
    hud->AddComponent<platform::Image>()->raycastTarget = false;  // a backdrop takes no touches
    return hud;
}

GameObject* SceneKit::MakePopupPanel(GameObject* hud) {
    GameObject* panel = Object("PopupPanel", hud);
    Stretch(panel);
    panel->AddComponent<platform::Image>()->color = platform::Color(0, 0, 0, 0.5f);
    panel->SetActive(false);
    return panel;
}

GameObject* SceneKit::MakePopup(GameObject* panel, const std::string& name, const std::string& title) {
    GameObject* popup = Object(name, panel);
    popup->GetComponent<platform::RectTransform>()->sizeDelta = kPopupSize;
    // The tag has to be set before the title is made, so that the title takes row 0 at y = 230 and
    // the scene's first own child lands at 150. Without a title that child takes the top row.
    popup->tag = kPopupWindowTag;
    popup->AddComponent<platform::Image>()->color = kPopupColour;
    if (!title.empty()) MakeText(popup, "TitleText", title);
    popup->SetActive(false);
    return popup;
}

GameObject* SceneKit::MakeSpinner(GameObject* parent, const std::string& name) {
    GameObject* go = Object(name, parent);
    go->GetComponent<platform::RectTransform>()->sizeDelta = {64, 64};
    go->AddComponent<platform::Image>();
    return go;
}

// Fails with a logged warning when the object is missing, when it has no Button, or when `target`
// is null; nothing is subscribed then.
bool SceneKit::BindButton(GameObject* root, const std::string& name, const platform::Component* target,
                          std::function<void()> action) {
    GameObject* go = BasicObject::getChildObject(root, name);
    auto* button = go ? go->GetComponent<platform::Button>() : nullptr;
    if (!button || !target) {
        platform::Log::Warning("scene asset: no button \"" + name + "\" to bind");
        return false;
    }
    // The handler holds the target's token weakly, so the binding does not prolong its life. A
    // press runs the action only if the token still exists and its `alive` flag is set, since a
    // token held elsewhere can outlast the target. This is what lets scenes capture plain pointers
    // to the target.
    std::weak_ptr<platform::LifeToken> life = target->Token();
    button->onClick.Subscribe([life, action = std::move(action)] {
        auto alive = life.lock();
        if (alive && alive->alive) action();
    });
    return true;
}
