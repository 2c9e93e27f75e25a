/*
 * Turns the scenes' objects into plain text and lets a typed number act on them. Render walks the
 * object trees, writes a line for each widget or free-standing text, and fills the control list in
 * the same pass, so that a control's place in the list is its printed number. Execute looks the
 * number up in that list and therefore depends on the latest Render, also for whether a popup
 * covers the control. The helpers before them find labels, ink colours, an open popup and the
 * points where a touch has an effect.
 */
#include "TerminalView.h"

#include <sstream>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace platform;

namespace {

// A text of blanks only has no first character to find, so it gives an empty string before the
// length is worked out. For "  ab " the positions are 2 and 3, which makes a length of 2.
std::string Trim(std::string s) {
    auto b = s.find_first_not_of(" \t\r\n");
    auto e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::string OneLine(std::string s) {
    // Each line break becomes one space and nothing is merged, so "A\r\nB" turns into "A" and "B"
    // with two spaces between them. A label given to the press command has to match that exactly.
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return Trim(s);
}

// The first visible text under a widget: its label.
std::string LabelOf(GameObject* g) {
    // Disabled and blank texts are passed over, so an icon's empty text does not become the label.
    for (Text* t : g->GetComponentsInChildren<Text>()) {
        if (!t->enabled()) continue;
        std::string s = OneLine(t->text);
        if (!s.empty()) return s;
    }
    // With no usable text the object's name stands in, so that the control can still be told apart
    // and pressed by label.
    return g->name;
}

// The visible texts under a widget after its label (a count shown on a button, for example).
std::string ExtraTextsOf(GameObject* g) {
    // Uses the same tests as LabelOf, so the first text that passes is the label and is skipped.
    // With the texts "Start" and "3" this gives "  3". If the tests differed, the label would be
    // printed twice or a text would be lost.
    std::string extra;
    bool first = true;
    for (Text* t : g->GetComponentsInChildren<Text>()) {
        if (!t->enabled()) continue;
        std::string s = OneLine(t->text);
        if (s.empty()) continue;
        if (first) {
            first = false;
            continue;
        }
        extra += "  " + s;
    }
    return extra;
}

// The component's presence is enough, even when it is disabled. The caption of a disabled button
// is thus not printed as a loose text either.
bool IsWidget(GameObject* g) {
    return g->GetComponent<Button>() || g->GetComponent<Toggle>() || g->GetComponent<Dropdown>() ||
           g->GetComponent<Slider>() || g->GetComponent<InputField>();
}

// True when a text belongs to a widget above it (its label or caption).
bool UnderWidget(GameObject* g) {
    // Begins with the object itself, so a text on the same object as the widget counts too.
    for (GameObject* p = g; p; p = p->parent())
        if (IsWidget(p)) return true;
    return false;
}

// The name of a text's colour, for the tasks where the ink carries the question; plain white or
// black text has none.
std::string InkOf(const Color& c) {
    // The comparison is exact. A near white such as 0.9 0.9 0.9 is not caught here and comes out
    // as gray, the nearest entry in the table.
    if (c == Color::White() || c == Color::Black() || c.a <= 0.0f) return {};
    struct Named {
        const char* name;
        float r, g, b;
    };
    static const Named kNames[] = {{"red", 1, 0, 0},     {"yellow", 1, 0.9f, 0.1f}, {"green", 0, 0.7f, 0},
                                   {"blue", 0, 0.3f, 1}, {"orange", 1, 0.55f, 0},   {"purple", 0.6f, 0.2f, 0.8f},
                                   {"gray", 0.5f, 0.5f, 0.5f}};
    // The smallest squared distance wins; a root would not change the order. For 1 0.5 0 orange is
    // at 0.0025, yellow at 0.17 and red at 0.25, so the answer is orange. On a tie the earlier
    // entry stays.
    const Named* best = nullptr;
    float bestDistance = 0;
    for (const Named& n : kNames) {
        const float d = (c.r - n.r) * (c.r - n.r) + (c.g - n.g) * (c.g - n.g) + (c.b - n.b) * (c.b - n.b);
        if (!best || d < bestDistance) best = &n, bestDistance = d;
    }
    return best->name;
}

// One handler for a press, a click or the start of a drag is enough. An object that handles none
// of these is not offered as a place to touch.
bool TakesPointer(GameObject* g) {
    return !g->GetComponents<IPointerDownHandler>().empty() || !g->GetComponents<IPointerClickHandler>().empty() ||
           !g->GetComponents<IBeginDragHandler>().empty();
}

// The lower edges belong to the screen and the upper ones do not: at a width of 800, x may be 0
// but not 800.
bool OnScreen(float x, float y) {
    return x >= 0 && y >= 0 && x < static_cast<float>(Screen::width()) && y < static_cast<float>(Screen::height());
}

// Where a touch reaches something: the UI objects that take pointer events, and, while no popup
// covers the scene, the solid objects the main camera sees at their own centre (a game aims at
// them through its play area); and where a dragged piece can be let go: the trigger zones of the
// UI. Objects of one name are listed once, with how many more there are.
void ListTouchTargets(std::ostream& out, const std::vector<GameObject*>& uiObjects, bool popupOpen) {
    // One line of the listing: the verb, the object's name and the pixels where objects of that
    // name were found.
    struct Target {
        const char* what;
        std::string name;
        std::vector<std::pair<int, int>> points;
    };
    std::vector<Target> targets;
    auto add = [&](const char* what, const std::string& name, float x, float y) {
        // Fractions are cut off, so 120.7 is listed as 120.
        const std::pair<int, int> point{static_cast<int>(x), static_cast<int>(y)};
        for (Target& t : targets)
            if (t.name == name) {
                t.points.push_back(point);
                return;
            }
        targets.push_back({what, name, {point}});
    };
    for (GameObject* g : uiObjects) {
        const Vector2 p = PointerEvents::ScreenPointOf(g);
        if (!OnScreen(p.x, p.y)) continue;
        // Asks what a touch at the object's own point would really hit. The object counts when the
        // hit is itself or something below it, such as an image on top of it; if another object
        // lies over it, it is left out.
        GameObject* hit = PointerEvents::RaycastUI(p);
        for (GameObject* h = hit; h; h = h->parent())
            if (h == g) {
                add("touch", g->name, p.x, p.y);
                break;
            }
    }
    // An open popup leaves the camera null, which skips all the solid objects.
    Camera* cam = popupOpen ? nullptr : Camera::main();
    if (cam) {
        for (Collider* c : PhysicsWorld::Current().ActiveColliders()) {
            const Vector3 p = cam->WorldToScreenPoint(c->bounds().center);
            // A depth of zero or less lies behind the camera, where the projected x and y could
            // still seem to be on the screen.
            if (p.z <= 0 || !OnScreen(p.x, p.y)) continue;
            RaycastHit hit;
            // The ray has to meet this very collider first. If something stands in front of its
            // centre, a touch there would reach the other object, so this one is not listed.
            if (!Physics::Raycast(cam->ScreenPointToRay(Vector3(p.x, p.y, 0)), hit) || hit.collider != c) continue;
            add("touch", c->gameObject()->name, p.x, p.y);
        }
    }
    for (Collider2D* c : PhysicsWorld::Current().ActiveColliders2D()) {
        GameObject* g = c->gameObject();
        // A RectTransform marks a zone of the UI; triggers in the scene's own space are left out.
        // Zones need no ray test, since a piece is let go over them, and they are listed under an
        // open popup too.
        if (!c->isTrigger || !g->GetComponent<RectTransform>()) continue;
        const Vector2 p = PointerEvents::ScreenPointOf(g);
        if (OnScreen(p.x, p.y)) add("drop on", g->name, p.x, p.y);
    }
    // These limits keep a crowded scene readable. With nine places of one name, six are printed,
    // followed by "(and 3 more)"; names beyond the sixteenth are only counted.
    constexpr std::size_t kMost = 16;   // kinds of object
    constexpr std::size_t kPlaces = 6;  // places of one kind
    for (std::size_t i = 0; i < targets.size() && i < kMost; ++i) {
        const Target& t = targets[i];
        out << "  " << t.what << " " << t.name << " at ";
        for (std::size_t k = 0; k < t.points.size() && k < kPlaces; ++k)
            out << (k ? ", " : "") << t.points[k].first << " " << t.points[k].second;
        if (t.points.size() > kPlaces) out << " (and " << t.points.size() - kPlaces << " more)";
        out << "\n";
    }
    if (targets.size() > kMost) out << "  (" << targets.size() - kMost << " more kinds of object to touch)\n";
}

// A scene's popup panel with a window open on it: it lies over the whole screen, so only the
// controls on it can be reached.
GameObject* OpenPopupPanel(GameObject* root) {
    // The walk cannot be broken off, so once a panel is found the remaining visits return at once
    // and the first one in tree order stands.
    GameObject* open = nullptr;
    root->ForEachInTree([&](GameObject* g) {
        if (open || g->name != "PopupPanel" || !g->activeInHierarchy()) return;
        // An active panel without an active child is just an empty holder and does not count as
        // open.
        for (int i = 0; i < g->childCount(); ++i)
            if (g->GetChild(i)->activeSelf()) {
                open = g;
                return;
            }
    });
    return open;
}

// The object counts as being under itself, so a control placed on the panel object is not taken
// for covered.
bool Under(GameObject* g, GameObject* ancestor) {
    for (GameObject* p = g; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

}  // namespace

// Returns the whole screen as text and starts the numbering anew, so numbers from an earlier call
// may now mean other controls.
std::string TerminalView::Render() {
    controls_.clear();
    std::ostringstream out;
    Engine& e = Engine::Get();
    out << "== scene " << e.ActiveSceneIndex() << " (" << e.ActiveScene().name << ") ==\n";
    std::vector<GameObject*> pointerTargets;
    // An open popup of the active scene covers the scene's other controls.
    GameObject* openPanel = nullptr;
    // Only the active scene is searched, and the first open panel found among its roots is used.
    for (auto& r : e.ActiveScene().roots)
        if (!openPanel) openPanel = OpenPopupPanel(r.get());
    bool inActiveScene = true;
    auto visit = [&](GameObject* root) {
        root->ForEachInTree([&](GameObject* g) {
            // A return here and below ends the work on this one object only; the walk itself goes
            // on.
            if (!g->activeInHierarchy()) return;
            // Collected for the touch listing at the end. Widgets are left out because they are
            // reached by number.
            if (!IsWidget(g) && TakesPointer(g)) pointerTargets.push_back(g);
            const bool covered = inActiveScene && openPanel && !Under(g, openPanel);
            const char* behind = covered ? " (behind the popup)" : "";
            // An object gives one control at most: the first enabled kind in the order button,
            // toggle, dropdown, slider, input field.
            if (auto* b = g->GetComponent<Button>(); b && b->enabled()) {
                // Added before the line is printed, so the list's new size is the number,
                // beginning with 1.
                controls_.push_back({Control::Kind::Button, b, LabelOf(g), covered});
                out << "  [" << controls_.size() << "] " << LabelOf(g) << (b->interactable ? "" : " (off)")
                    << ExtraTextsOf(g) << behind << "\n";
                return;
            }
            if (auto* t = g->GetComponent<Toggle>(); t && t->enabled()) {
                controls_.push_back({Control::Kind::Toggle, t, LabelOf(g), covered});
                out << "  [" << controls_.size() << "] (" << (t->isOn() ? "x" : " ") << ") " << LabelOf(g) << behind
                    << "\n";
                return;
            }
            if (auto* d = g->GetComponent<Dropdown>(); d && d->enabled()) {
                // Dropdowns, sliders and fields are labelled with the object's name, not with a
                // visible text, so the press command needs that name for them.
                controls_.push_back({Control::Kind::Dropdown, d, g->name, covered});
                out << "  [" << controls_.size() << "] " << g->name << ": ";
                // The chosen option stands in angle brackets. With the options Low and High and
                // value 1 the line reads "0:Low <1:High>".
                for (std::size_t i = 0; i < d->options.size(); ++i)
                    out << (static_cast<int>(i) == d->value() ? "<" : "") << i << ":" << d->options[i].text
                        << (static_cast<int>(i) == d->value() ? ">" : "") << " ";
                out << behind << "\n";
                return;
            }
            if (auto* s = g->GetComponent<Slider>(); s && s->enabled()) {
                controls_.push_back({Control::Kind::Slider, s, g->name, covered});
                out << "  [" << controls_.size() << "] " << g->name << " = " << s->value() << " ("
                    << s->minValue << ".." << s->maxValue << ")" << behind << "\n";
                return;
            }
            if (auto* f = g->GetComponent<InputField>(); f && f->enabled()) {
                controls_.push_back({Control::Kind::InputField, f, g->name, covered});
                // A password is shown as one star for each byte of the text, so it does not reach
                // the terminal or a saved output.
                std::string shown = f->contentType == InputField::ContentType::Password
                                        ? std::string(f->text().size(), '*')
                                        : f->text();
                out << "  [" << controls_.size() << "] " << g->name << ": \"" << shown << "\""
                    << (f->isFocused() ? " (typing)" : "") << behind << "\n";
                return;
            }
            // Captions are printed with their widgets already; only texts that stand on their own
            // are left for this line.
            if (auto* t = g->GetComponent<Text>(); t && t->enabled() && !UnderWidget(g)) {
                std::string s = OneLine(t->text);
                if (s.empty()) return;
                const std::string ink = InkOf(t->color);
                out << "  " << s << (ink.empty() ? "" : "  (in " + ink + ")") << "\n";
            }
        });
    };
    for (auto& r : e.ActiveScene().roots) visit(r.get());
    // The walk reads this flag by reference. Objects of the kept scene are not behind the active
    // scene's popup, so from here on none is marked as covered.
    inActiveScene = false;
    for (auto& r : e.KeptScene().roots) visit(r.get());
    ListTouchTargets(out, pointerTargets, openPanel != nullptr);
    return out.str();
}

// Every refusal comes back as a message, and an empty string means that the command was carried
// out or that the line was blank.
std::string TerminalView::Execute(const std::string& raw) {
    std::string line = Trim(raw);
    if (line.empty()) return {};
    std::istringstream in(line);
    int n = 0;
    // Reads the leading whole number and leaves the rest, so "3 Two words" gives 3 and the value
    // "Two words". A number too large for an int fails here as well and is reported as unknown.
    if (!(in >> n)) return "unknown command: " + line;
    std::string value;
    std::getline(in, value);
    value = Trim(value);
    if (n < 1 || n > static_cast<int>(controls_.size())) return "no control " + std::to_string(n);
    Control& c = controls_[static_cast<std::size_t>(n - 1)];
    Component* w = c.widget.get();
    // The widget may have been destroyed since the screen was rendered, so this test has to come
    // before any use of it.
    if (!w) return "control " + std::to_string(n) + " is gone";
    if (c.covered) return "'" + c.label + "' is behind the open popup";
    switch (c.kind) {
        case Control::Kind::Button:
            return static_cast<Button*>(w)->Press() ? "" : "'" + c.label + "' cannot be pressed now";
        case Control::Kind::Toggle:
            return static_cast<Toggle*>(w)->Press() ? "" : "'" + c.label + "' cannot be switched now";
        case Control::Kind::Dropdown: {
            auto* d = static_cast<Dropdown*>(w);
            if (value.empty()) return "choose an option: " + std::to_string(n) + " INDEX";
            // Texts are tried before indexes: if an option's text is "2", typing 2 picks that
            // option, wherever it stands in the list.
            for (std::size_t i = 0; i < d->options.size(); ++i)
                if (d->options[i].text == value) return d->Choose(static_cast<int>(i)) ? "" : "cannot choose now";
            try {
                // A value that is no number, or one too large, makes stoi throw and gets the same
                // answer as an index that Choose turns down.
                return d->Choose(std::stoi(value)) ? "" : "no option " + value;
            } catch (...) {
                return "no option " + value;
            }
        }
        case Control::Kind::Slider: {
            try {
                // An empty value makes stof throw too, so the slider's number typed alone brings
                // the message below.
                static_cast<Slider*>(w)->SetValue(std::stof(value));
                return {};
            } catch (...) {
                return "a slider takes a number";
            }
        }
        case Control::Kind::InputField: {
            auto* f = static_cast<InputField*>(w);
            if (!f->interactable) return "field cannot be edited now";
            // The field gets the focus first, as if it had been touched. A number alone leaves it
            // so, and the next screen shows "(typing)"; with a value the text is replaced and the
            // focus given up again.
            f->ActivateInputField();
            if (!value.empty() || line.find(' ') != std::string::npos) {
                f->SetText(value);
                f->DeactivateInputField();
            }
            return {};
        }
    }
    // Each of the five kinds returns inside the switch; this only gives the function a result for
    // a kind not handled there.
    return {};
}
