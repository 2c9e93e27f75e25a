#include "TerminalView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <utility>

#include "TextPlot.h"
#include "platform/engine/Engine.h"
#include "platform/media/Light.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleModules.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/physics/Camera.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchAxis.h"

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

std::string Number(float v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    std::string s = buf;
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);  // no "-0"
    return s;
}

// ---- where things are on the screen ----

bool OnScreen(float x, float y) {
    return x >= 0 && y >= 0 && x < static_cast<float>(Screen::width()) && y < static_cast<float>(Screen::height());
}

std::string At(const Vector2& p) {
    return std::to_string(static_cast<int>(std::lround(p.x))) + " " + std::to_string(static_cast<int>(std::lround(p.y)));
}

// Canvas units of an object's tree to screen pixels, as the pointer events place it.
Vector2 CanvasToScreen(const GameObject* g, const Vector2& p) {
    const Canvas* canvas = nullptr;
    for (const GameObject* a = g; a; a = a->parent())
        if (auto* c = a->GetComponent<Canvas>()) canvas = c;
    if (canvas) return canvas->CanvasToScreenPoint(p);
    return p + Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) * 0.5f;
}

struct Box {
    Vector2 lo, hi;
    Vector2 size() const { return hi - lo; }
    bool Contains(const Vector2& p) const { return p.x >= lo.x - 0.5f && p.x <= hi.x + 0.5f && p.y >= lo.y - 0.5f && p.y <= hi.y + 0.5f; }
};

// The screen box around an object's rect.
Box BoxOf(const GameObject* g) {
    const auto* rt = g->GetComponent<RectTransform>();
    const Vector2 pivot = rt ? rt->pivot : Vector2(0.5f, 0.5f);
    const Vector2 size = Collider2D::RectSize(g);
    const glm::mat3 m = Collider2D::CanvasMatrix(g);
    Box box{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)}) {
        const glm::vec3 c = m * glm::vec3((corner - pivot) * size, 1.0f);
        const Vector2 s = CanvasToScreen(g, {c.x, c.y});
        box.lo = glm::min(box.lo, s);
        box.hi = glm::max(box.hi, s);
    }
    return box;
}

// Where a part lies from the centre of the thing it belongs to, in words ("above left"), empty
// at the centre.
std::string Direction(const Vector2& centre, const Vector2& part) {
    constexpr float kNear = 2.0f;
    const Vector2 d = part - centre;
    std::string v = d.y > kNear ? "above" : d.y < -kNear ? "below" : "";
    std::string h = d.x > kNear ? "right" : d.x < -kNear ? "left" : "";
    if (!v.empty() && !h.empty()) return v + " " + h;
    return v + h;
}

// A flat thing's turn on the screen (counter-clockwise degrees, 0 to 359) and whether it shows
// mirrored (its x axis flipped by a negative scale or a half turn about the vertical axis).
struct Turn {
    int degrees = 0;
    bool mirrored = false;
};

Turn TurnOf(const GameObject* g) {
    const Quaternion q = g->transform().rotation();
    const Vector3 s = g->transform().lossyScale();
    const Vector3 x = q * Vector3(s.x, 0, 0);
    const Vector3 y = q * Vector3(0, s.y, 0);
    Turn t;
    t.mirrored = x.x * y.y - x.y * y.x < 0;
    const double a = std::atan2(-static_cast<double>(y.x), static_cast<double>(y.y)) * 180.0 / 3.14159265358979323846;
    t.degrees = static_cast<int>(std::lround(a));
    t.degrees = ((t.degrees % 360) + 360) % 360;
    return t;
}

// ---- how things look ----

// The name of a colour, for the things whose colour tells the player something; plain white
// (and, for text, black) has none.
std::string InkOf(const Color& c, bool blackIsPlain) {
    if (c.a <= 0.0f) return {};
    if (std::abs(c.r - 1) < 0.02f && std::abs(c.g - 1) < 0.02f && std::abs(c.b - 1) < 0.02f) return {};
    if (blackIsPlain && c.r < 0.02f && c.g < 0.02f && c.b < 0.02f) return {};
    struct Named {
        const char* name;
        float r, g, b;
    };
    static const Named kNames[] = {{"red", 1, 0, 0},          {"yellow", 1, 0.9f, 0.1f},    {"green", 0, 0.7f, 0},
                                   {"blue", 0, 0.3f, 1},      {"orange", 1, 0.55f, 0},      {"purple", 0.6f, 0.2f, 0.8f},
                                   {"gray", 0.5f, 0.5f, 0.5f}, {"light blue", 0.68f, 0.93f, 1}, {"pink", 1, 0.53f, 0.53f},
                                   {"teal", 0.07f, 0.69f, 0.69f}, {"silver", 0.75f, 0.75f, 0.75f}, {"black", 0, 0, 0},
                                   {"white", 1, 1, 1}};
    const Named* best = nullptr;
    float bestDistance = 0;
    for (const Named& n : kNames) {
        const float d = (c.r - n.r) * (c.r - n.r) + (c.g - n.g) * (c.g - n.g) + (c.b - n.b) * (c.b - n.b);
        if (!best || d < bestDistance) best = &n, bestDistance = d;
    }
    return best->name;
}

// The picture element of an object: an enabled image or raw image.
struct Picture {
    const Asset* art = nullptr;  // its sprite or texture
    Color color = Color::White();
    bool present = false;
};

Picture PictureOf(const GameObject* g) {
    Picture p;
    if (auto* i = g->GetComponent<Image>(); i && i->enabled()) {
        p = {i->sprite.get(), i->color, true};
    } else if (auto* r = g->GetComponent<RawImage>(); r && r->enabled()) {
        p = {r->texture.get(), r->color, true};
    }
    return p;
}

bool Invisible(const Picture& p) { return p.present && p.color.a < 0.01f; }

// What a picture shows beyond its name: its art, ink, fading, turn, mirroring and size.
std::vector<std::string> LookOf(const GameObject* g, const Picture& p) {
    std::vector<std::string> look;
    if (p.art && !p.art->name.empty() && p.art->name != g->name) look.push_back(p.art->name);
    if (const std::string ink = InkOf(p.color, false); !ink.empty()) look.push_back("in " + ink);
    if (p.color.a < 0.95f) look.push_back("faded to " + std::to_string(static_cast<int>(std::lround(p.color.a * 100))) + "%");
    const Turn t = TurnOf(g);
    if (p.art && t.degrees != 0) look.push_back("turn " + std::to_string(t.degrees));
    if (t.mirrored) look.push_back("mirrored");
    const Vector3 s = g->transform().lossyScale();
    const float sx = std::abs(s.x), sy = std::abs(s.y);
    if (std::abs(sx - 1) >= 0.05f || std::abs(sy - 1) >= 0.05f)
        look.push_back(std::abs(sx - sy) < 0.05f ? "size " + Number(sx, 1) : "size " + Number(sx, 1) + " x " + Number(sy, 1));
    return look;
}

std::string Joined(const std::vector<std::string>& parts, const char* between) {
    std::string s;
    for (const std::string& p : parts) s += (s.empty() ? "" : between) + p;
    return s;
}

std::string InParens(const std::vector<std::string>& parts) {
    return parts.empty() ? std::string() : " (" + Joined(parts, ", ") + ")";
}

// ---- what kind of thing an object is ----

bool IsWidget(const GameObject* g) {
    return g->GetComponent<Button>() || g->GetComponent<Toggle>() || g->GetComponent<Dropdown>() ||
           g->GetComponent<Slider>() || g->GetComponent<InputField>();
}

bool UnderWidget(const GameObject* g) {
    for (const GameObject* p = g; p; p = p->parent())
        if (IsWidget(p)) return true;
    return false;
}

bool HasActiveChild(const GameObject* g) {
    for (int i = 0; i < g->childCount(); ++i)
        if (g->GetChild(i)->activeSelf()) return true;
    return false;
}

const Text* ShownText(const GameObject* g) {
    auto* t = g->GetComponent<Text>();
    return t && t->enabled() && !OneLine(t->text).empty() ? t : nullptr;
}

// Names the scene kit gives to any text: they say nothing of what the text is.
bool GenericName(const std::string& name) {
    for (const char* generic : {"Text", "Label", "Placeholder", "Caption"})
        if (name == generic || name.rfind(std::string(generic) + " (", 0) == 0) return true;
    return false;
}

// A text as the screen lists it: a number (or anything with digits) with the name of its object
// where the name says what it is ("ScoreText: 6"), and its ink where it has one.
std::string TextLine(const GameObject* g, const Text& t) {
    const std::string s = OneLine(t.text);
    const bool hasDigit = std::any_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
    const std::string ink = InkOf(t.color, true);
    const std::string name = !hasDigit || GenericName(g->name) ? std::string() : g->name + (s[0] == ':' ? " " : ": ");
    return name + s + (ink.empty() ? "" : "  (in " + ink + ")");
}

// The visible texts under a widget, each with where it lies off the widget's centre.
std::vector<std::string> TextsOf(GameObject* widget) {
    std::vector<std::string> texts;
    const Vector2 centre = PointerEvents::ScreenPointOf(widget);
    for (Text* t : widget->GetComponentsInChildren<Text>()) {
        if (!t->enabled()) continue;
        std::string s = OneLine(t->text);
        if (s.empty()) continue;
        const std::string where = Direction(centre, PointerEvents::ScreenPointOf(t->gameObject()));
        texts.push_back(s + (where.empty() ? "" : " (" + where + ")"));
    }
    return texts;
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

// What a widget's own image shows: "on red", "on p03".
std::string WidgetLook(const GameObject* g) {
    const Picture p = PictureOf(g);
    std::vector<std::string> look;
    if (p.art && !p.art->name.empty()) look.push_back(p.art->name);
    if (const std::string ink = InkOf(p.color, false); !ink.empty()) look.push_back(ink);
    return look.empty() ? std::string() : "  on " + Joined(look, ", ");
}

bool TakesPointer(const GameObject* g) {
    return !g->GetComponents<IPointerDownHandler>().empty() || !g->GetComponents<IPointerClickHandler>().empty() ||
           !g->GetComponents<IBeginDragHandler>().empty();
}

// A bar: a picture that grows from one edge of its rect (its pivot on that edge).
bool IsBar(const GameObject* g) {
    const auto* rt = g->GetComponent<RectTransform>();
    return rt && PictureOf(g).present && (rt->pivot.x == 0.0f || rt->pivot.x == 1.0f);
}

// ---- 3D things ----

// The camera that draws the screen: of the cameras that do not draw into a texture, the one
// drawn last.
Camera* ScreenCamera() {
    Camera* screen = nullptr;
    for (Camera* c : GameObject::FindObjectsOfType<Camera>())
        if (c->IsAlive() && c->isActiveAndEnabled() && !c->targetTexture && (!screen || c->depth >= screen->depth))
            screen = c;
    return screen;
}

// A solid seen from the main camera: its place on the screen, when in view.
bool InView(const Camera* cam, const Vector3& world, Vector2& at) {
    if (!cam) return false;
    const Vector3 p = cam->WorldToScreenPoint(world);
    if (p.z <= 0 || !OnScreen(p.x, p.y)) return false;
    at = {p.x, p.y};
    return true;
}

// A heading on the screen in compass degrees (0 up, 90 right) with an arrow, from a direction in
// the world as the camera shows it.
std::pair<int, const char*> ScreenHeading(const Camera* cam, const Vector3& from, const Vector3& forward) {
    const Vector3 a = cam->WorldToScreenPoint(from);
    const Vector3 b = cam->WorldToScreenPoint(from + forward);
    const double deg = std::atan2(static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y)) * 180.0 / 3.14159265358979323846;
    int d = static_cast<int>(std::lround(deg));
    d = ((d % 360) + 360) % 360;
    static const char* const kArrows[8] = {"↑", "↗", "→", "↘", "↓", "↙", "←", "↖"};
    return {d, kArrows[((d + 22) / 45) % 8]};
}

// The view of an orthographic camera that looks straight down (a map) drawn in characters:
// walls and other solids '#', triggers '*', walkers as an arrow of their heading. The solid
// under all the others is the ground and is not drawn.
void DrawMap(std::ostream& out, const Camera* cam) {
    if (!cam || !cam->orthographic) return;
    if (glm::dot(cam->transform().forward(), Vector3(0, -1, 0)) < 0.99f) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    constexpr float kCellWidth = 24, kCellHeight = 48;
    TextPlot::Map map({0, 0}, {w, h}, static_cast<int>(w / kCellWidth), static_cast<int>(h / kCellHeight));
    std::map<std::string, std::vector<std::string>> legend;
    auto note = [&](const std::string& mark, const std::string& name) {
        auto& names = legend[mark];
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    struct Seen {
        Collider* collider;
        Box box;
    };
    std::vector<Seen> seen;
    for (Collider* c : PhysicsWorld::Current().ActiveColliders()) {
        const Bounds b = c->bounds();
        const Vector3 lo = cam->WorldToScreenPoint(b.min()), hi = cam->WorldToScreenPoint(b.max());
        const Box box{{std::min(lo.x, hi.x), std::min(lo.y, hi.y)}, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)}};
        if (box.hi.x >= 0 && box.hi.y >= 0 && box.lo.x < w && box.lo.y < h) seen.push_back({c, box});
    }
    // The ground: a solid under all the others.
    auto ground = [&](const Seen& s) {
        if (s.collider->isTrigger || seen.size() < 2) return false;
        for (const Seen& o : seen)
            if (&o != &s && !s.box.Contains((o.box.lo + o.box.hi) * 0.5f)) return false;
        return true;
    };
    for (int pass = 0; pass < 2; ++pass)
        for (const Seen& s : seen) {
            Collider* c = s.collider;
            const GameObject* g = c->gameObject();
            const bool walker = dynamic_cast<CharacterController*>(c) != nullptr;
            if ((pass == 1) != (walker || c->isTrigger) || ground(s)) continue;
            const Bounds b = c->bounds();
            const Vector2 a = s.box.lo, z = s.box.hi;
            if (walker) {
                const auto heading = ScreenHeading(cam, b.center, g->transform().forward());
                map.Put((a + z) * 0.5f, heading.second);
                note(heading.second, g->name);
            } else if (c->isTrigger) {
                map.Put((a + z) * 0.5f, "*");
                note("*", g->name);
            } else {
                map.Fill(a, z, "#");
                note("#", g->name);
            }
        }
    const std::vector<std::string> lines = map.Lines();
    if (lines.empty()) return;
    out << "  map (one character " << kCellWidth << " x " << kCellHeight << " pixels):\n";
    for (const std::string& l : lines) out << "    " << l << "\n";
    out << "   ";
    for (const auto& [mark, names] : legend) out << " " << mark << " " << Joined(names, ", ") << ";";
    out << "\n";
}

// A walker's own view (a camera it carries: the first person) as one line across the screen
// from left to right at eye height: what is near darker (█ within 3 units, ▓ 6, ▒ 12, ░ 24),
// '*' where a trigger (an item to collect) stands before it; and what is straight ahead.
void DrawView(std::ostream& out) {
    Camera* cam = ScreenCamera();
    const CharacterController* walker = cam ? cam->gameObject()->GetComponentInParent<CharacterController>() : nullptr;
    if (!walker) return;
    const GameObject* self = walker->gameObject();
    auto own = [&](const Collider* c) {
        for (const GameObject* g = c->gameObject(); g; g = g->parent())
            if (g == self) return true;
        return false;
    };
    constexpr int kColumns = 40;
    constexpr float kFar = 24;
    std::string line;
    std::string ahead = "nothing";
    for (int i = 0; i < kColumns; ++i) {
        const float x = (static_cast<float>(i) + 0.5f) / kColumns;
        const float middle = (static_cast<float>(kColumns / 2) + 0.5f) / kColumns;
        const Ray ray = cam->ViewportPointToRay({x, 0.5f, 0});
        bool item = false;
        float wall = -1;
        const Collider* wallCollider = nullptr;
        for (const RaycastHit& hit : Physics::RaycastAll(ray, kFar, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide)) {
            if (own(hit.collider)) continue;
            if (hit.collider->isTrigger) {
                item = true;
                continue;
            }
            wall = hit.distance, wallCollider = hit.collider;
            break;
        }
        if (x == middle && wallCollider) ahead = wallCollider->gameObject()->name + " at " + Number(wall, 1);
        line += item ? "*" : wall < 0 ? " " : wall < 3 ? "█" : wall < 6 ? "▓" : wall < 12 ? "▒" : "░";
    }
    out << "  view of " << cam->gameObject()->name << ": |" << line << "|  ahead: " << ahead << "\n";
}

// Where a touch reaches something: the UI objects that take pointer events, and, while no popup
// covers the scene, the solid objects the main camera sees at their own centre (a game aims at
// them through its play area); and where a dragged piece can be let go: the trigger zones of the
// UI, each with its turn (the turn a piece must have there). Objects of one name are listed on
// one line.
void ListTouchTargets(std::ostream& out, const std::vector<GameObject*>& uiObjects, bool popupOpen) {
    struct Target {
        const char* what;
        std::string name;
        std::vector<std::string> points;
    };
    std::vector<Target> targets;
    auto add = [&](const char* what, const std::string& name, const std::string& point) {
        for (Target& t : targets)
            if (t.name == name && t.what == what) {
                t.points.push_back(point);
                return;
            }
        targets.push_back({what, name, {point}});
    };
    for (GameObject* g : uiObjects) {
        const Vector2 p = PointerEvents::ScreenPointOf(g);
        if (!OnScreen(p.x, p.y)) continue;
        GameObject* hit = PointerEvents::RaycastUI(p);
        for (GameObject* h = hit; h; h = h->parent())
            if (h == g) {
                // With how it looks: a piece's picture and its turn.
                std::vector<std::string> look = LookOf(g, PictureOf(g));
                const Turn t = TurnOf(g);
                const std::string turn = "turn " + std::to_string(t.degrees);
                if (t.degrees && std::find(look.begin(), look.end(), turn) == look.end()) look.push_back(turn);
                add("touch", g->name, At(p) + InParens(look));
                break;
            }
    }
    Camera* cam = popupOpen ? nullptr : Camera::main();
    if (cam) {
        for (Collider* c : PhysicsWorld::Current().ActiveColliders()) {
            const Vector3 p = cam->WorldToScreenPoint(c->bounds().center);
            if (p.z <= 0 || !OnScreen(p.x, p.y)) continue;
            RaycastHit hit;
            if (!Physics::Raycast(cam->ScreenPointToRay(Vector3(p.x, p.y, 0)), hit) || hit.collider != c) continue;
            std::string point = At({p.x, p.y});
            if (dynamic_cast<CharacterController*>(c))
                point += " heading " + std::to_string(ScreenHeading(cam, c->bounds().center, c->transform().forward()).first);
            add("touch", c->gameObject()->name, point);
        }
    }
    for (Collider2D* c : PhysicsWorld::Current().ActiveColliders2D()) {
        GameObject* g = c->gameObject();
        if (!c->isTrigger || !g->GetComponent<RectTransform>()) continue;
        const Vector2 p = PointerEvents::ScreenPointOf(g);
        if (OnScreen(p.x, p.y)) add("drop on", g->name, At(p) + " turn " + std::to_string(TurnOf(g).degrees));
    }
    for (const Target& t : targets) out << "  " << t.what << " " << t.name << " at " << Joined(t.points, ", ") << "\n";
    DrawMap(out, cam);
    DrawView(out);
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

bool Under(const GameObject* g, const GameObject* ancestor) {
    for (const GameObject* p = g; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

// A part of a figure: a leaf object (no shown children) with a shown text or picture.
bool IsPart(const GameObject* g) {
    if (!g->activeSelf() || IsWidget(g) || HasActiveChild(g)) return false;
    const Picture p = PictureOf(g);
    return ShownText(g) || (p.present && !Invisible(p));
}

// A thing listed on one line: its name and look, and its place on the screen when known.
struct Listed {
    std::string key;
    bool placed = false;
    Vector2 at{0, 0};
};

// A 3D thing with a renderer and no collider (what has one is listed with the touches): its
// mesh, material, ink, shape weights and size, and its place when the screen's camera sees it.
std::optional<Listed> SolidOf(const GameObject* g, const Camera* cam) {
    const ShaderMaterial* material = nullptr;
    const auto* skinned = g->GetComponent<SkinnedMeshRenderer>();
    if (skinned && !skinned->enabled()) skinned = nullptr;
    if (auto* r = g->GetComponent<MeshRenderer>(); r && r->enabled())
        material = r->material.get();
    else if (skinned)
        material = skinned->material.get();
    else
        return std::nullopt;
    if (g->GetComponent<Collider>()) return std::nullopt;
    std::vector<std::string> look;
    if (auto* f = g->GetComponent<MeshFilter>(); f && f->mesh && !f->mesh->name.empty()) look.push_back(f->mesh->name);
    if (material && !material->name.empty() && material->name.rfind(g->name, 0) != 0) look.push_back(material->name);
    if (material) {
        if (const std::string ink = InkOf(material->color, false); !ink.empty()) look.push_back("in " + ink);
        for (const auto& [property, value] : material->floats) look.push_back(property + " " + Number(value, 1));
    }
    if (skinned)
        for (int i = 0; i < skinned->blendShapeCount; ++i)
            if (const float w = skinned->GetBlendShapeWeight(i); w != 0)
                look.push_back((skinned->blendShapeCount > 1 ? "shape " + std::to_string(i) + " " : "shape ") + Number(w, 0) + "%");
    const Vector3 scale = g->transform().lossyScale();
    const float size = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    if (std::abs(size - 1) >= 0.05f) look.push_back("size " + Number(size, 1));
    Listed l{g->name + InParens(look)};
    l.placed = InView(cam, g->transform().position(), l.at);
    return l;
}

// A thing on its own: a leaf that shows a picture, or a 3D thing, and nothing else the screen
// lists; what a touch reaches is listed with the touches instead, with its look.
std::optional<Listed> LoneOf(const GameObject* g, const Camera* cam) {
    if (!g->activeSelf() || IsWidget(g) || UnderWidget(g) || HasActiveChild(g) || IsBar(g) || ShownText(g)) return std::nullopt;
    if (g->GetComponent<HoldButton>() || g->GetComponent<TouchAxis>() || TakesPointer(g)) return std::nullopt;
    if (g->GetComponent<MeshRenderer>() || g->GetComponent<SkinnedMeshRenderer>()) return SolidOf(g, cam);
    const Picture p = PictureOf(g);
    if (!p.present || Invisible(p)) return std::nullopt;
    return Listed{g->name + InParens(LookOf(g, p)), true, PointerEvents::ScreenPointOf(g)};
}

}  // namespace

// One walk over the screen's objects, writing what the player sees in the order it is laid out.
class TerminalView::Walk {
public:
    Walk(TerminalView& view, std::ostream& out, GameObject* openPanel) : view_(view), out_(out), openPanel_(openPanel) {}

    bool inActiveScene = true;
    // The open popup panel is one of the kept objects' (drawn above every screen): it covers the
    // active scene's controls and the kept ones outside it alike.
    bool keptPanel = false;

    void Visit(GameObject* g) {
        if (!g->activeSelf()) return;
        bool descend = true;
        if (IsWidget(g))
            Control(g);
        else if (!UnderWidget(g))
            descend = Seen(g);
        if (!descend) return;
        // Lone things of one name and look among siblings are listed on one line with all their
        // places; many pictures of one name together are a plot.
        std::vector<std::optional<Listed>> lone(static_cast<std::size_t>(g->childCount()));
        std::map<std::string, std::vector<std::size_t>> byKey;
        std::map<std::string, std::vector<GameObject*>> pictures;
        for (int i = 0; i < g->childCount(); ++i) {
            GameObject* c = g->GetChild(i);
            auto& l = lone[static_cast<std::size_t>(i)];
            l = LoneOf(c, screenCamera_);
            if (!l) continue;
            byKey[l->key].push_back(static_cast<std::size_t>(i));
            if (PictureOf(c).present) pictures[c->name].push_back(c);
        }
        for (int i = 0; i < g->childCount(); ++i) {
            GameObject* c = g->GetChild(i);
            const auto& l = lone[static_cast<std::size_t>(i)];
            if (!l) {
                Visit(c);
                continue;
            }
            if (auto p = pictures.find(c->name); p != pictures.end() && p->second.size() >= kPlotAt) {
                if (p->second.front() == c) Plot(p->second);
                continue;
            }
            const std::vector<std::size_t>& alike = byKey[l->key];
            if (alike.front() != static_cast<std::size_t>(i)) continue;
            std::vector<std::string> places;
            for (std::size_t k : alike)
                if (lone[k]->placed) places.push_back(At(lone[k]->at));
            out_ << "  " << l->key;
            if (!places.empty())
                out_ << " at " << Joined(places, ", ");
            else if (alike.size() > 1)
                out_ << " x" << alike.size();
            out_ << "\n";
        }
    }

private:
    static constexpr std::size_t kPlotAt = 12;      // alike pictures drawn as a plot
    static constexpr float kFigureReach = 64.0f;    // pixels: the parts of a figure lie this close
    static constexpr float kBarCell = 20.0f;        // pixels of a bar per block

    // A control, numbered.
    void Control(GameObject* g) {
        const bool covered = (inActiveScene || keptPanel) && openPanel_ && !Under(g, openPanel_);
        const char* behind = covered ? " (behind the popup)" : "";
        auto add = [&](Control::Kind kind, Component* w, const std::string& label) {
            view_.controls_.push_back({kind, w, label, covered});
            out_ << "  [" << view_.controls_.size() << "] ";
        };
        if (auto* b = g->GetComponent<Button>(); b && b->enabled()) {
            const std::vector<std::string> texts = TextsOf(g);
            const std::string label = LabelOf(g);
            add(Control::Kind::Button, b, label);
            out_ << (texts.empty() ? label : texts.front()) << (b->interactable ? "" : " (off)");
            for (std::size_t i = 1; i < texts.size(); ++i) out_ << "  " << texts[i];
            out_ << WidgetLook(g) << behind << "\n";
        } else if (auto* t = g->GetComponent<Toggle>(); t && t->enabled()) {
            add(Control::Kind::Toggle, t, LabelOf(g));
            out_ << "(" << (t->isOn() ? "x" : " ") << ") " << LabelOf(g) << (t->interactable ? "" : " (off)") << behind
                 << "\n";
        } else if (auto* d = g->GetComponent<Dropdown>(); d && d->enabled()) {
            add(Control::Kind::Dropdown, d, g->name);
            out_ << g->name << ": ";
            for (std::size_t i = 0; i < d->options.size(); ++i)
                out_ << (static_cast<int>(i) == d->value() ? "<" : "") << i << ":" << d->options[i].text
                     << (static_cast<int>(i) == d->value() ? ">" : "") << " ";
            out_ << (d->interactable ? "" : "(off)") << behind << "\n";
        } else if (auto* s = g->GetComponent<Slider>(); s && s->enabled()) {
            add(Control::Kind::Slider, s, g->name);
            out_ << g->name << " = " << s->value() << " (" << s->minValue << ".." << s->maxValue << ")"
                 << (s->interactable ? "" : " (off)") << behind << "\n";
        } else if (auto* f = g->GetComponent<InputField>(); f && f->enabled()) {
            add(Control::Kind::InputField, f, g->name);
            const std::string shown = f->contentType == InputField::ContentType::Password
                                          ? std::string(f->text().size(), '*')
                                          : f->text();
            out_ << g->name << ": \"" << shown << "\"" << (f->isFocused() ? " (typing)" : "")
                 << (f->interactable ? "" : " (off)") << behind << "\n";
        }
    }

    // What an object shows that is not a control; false when its children are listed with it.
    bool Seen(GameObject* g) {
        if (auto* hold = g->GetComponent<HoldButton>(); hold && hold->enabled())
            out_ << "  hold " << g->name << (hold->held() ? " (held)" : "") << (hold->interactable ? "" : " (off)") << "\n";
        if (auto* stick = g->GetComponent<TouchAxis>(); stick && stick->enabled()) {
            const Vector2 v = stick->value();
            out_ << "  stick " << stick->AxisName() << " at " << Number(v.x, 2) << " " << Number(v.y, 2) << "\n";
        }
        if (const auto solid = SolidOf(g, screenCamera_)) out_ << "  " << solid->key << (solid->placed ? " at " + At(solid->at) : "") << "\n";
        if (auto* light = g->GetComponent<Light>(); light && light->enabled())
            out_ << "  light " << g->name << ": range " << Number(light->range, 1) << ", intensity "
                 << Number(light->intensity, 1) << "\n";
        if (auto* effect = g->GetComponent<ParticleSystem>(); effect && effect->enabled() && effect->isPlaying()) {
            const auto* modules = g->GetComponent<ParticleModules>();
            out_ << "  effect " << g->name << " playing"
                 << (modules ? ", " + Number(modules->rateOverTime, 0) + " a second" : std::string()) << "\n";
        }
        if (IsBar(g)) {
            Bar(g);
            return false;
        }
        if (Figure(g)) return false;
        if (const Text* t = ShownText(g)) out_ << "  " << TextLine(g, *t) << "\n";
        return true;
    }

    // A bar with its length in blocks and the texts on it.
    void Bar(GameObject* g) {
        const Turn t = TurnOf(g);
        const auto* rt = g->GetComponent<RectTransform>();
        const bool leftwards = (rt->pivot.x == 1.0f) != t.mirrored;
        const float cells = BoxOf(g).size().x / kBarCell;
        std::string name = g->name;
        name.resize(std::max<std::size_t>(name.size(), 12), ' ');
        out_ << "  " << name << " " << TextPlot::Bar(cells, leftwards, kBarWidth);
        for (const Text* text : g->GetComponentsInChildren<Text>())
            if (text->enabled() && !OneLine(text->text).empty()) {
                const std::string ink = InkOf(text->color, true);
                out_ << "  " << OneLine(text->text) << (ink.empty() ? "" : " (in " + ink + ")");
            }
        const Picture p = PictureOf(g);
        if (const std::string ink = InkOf(p.color, false); !ink.empty()) out_ << "  bar in " << ink;
        out_ << "\n";
    }
    static constexpr int kBarWidth = 15;

    // A small figure made of parts (a mark with its dashes, a box with its pictures): one line
    // with its place and its parts, each with where it lies off the centre. True when listed
    // (its other children then listed after it).
    bool Figure(GameObject* g) {
        if (PictureOf(g).present || ShownText(g)) return false;
        std::vector<GameObject*> parts;
        bool picture = false, offCentre = false;
        const Vector2 centre = PointerEvents::ScreenPointOf(g);
        for (int i = 0; i < g->childCount(); ++i) {
            GameObject* c = g->GetChild(i);
            if (!IsPart(c)) continue;
            const Vector2 at = PointerEvents::ScreenPointOf(c);
            if (glm::length(at - centre) > kFigureReach) return false;
            picture |= !ShownText(c);
            offCentre |= !Direction(centre, at).empty();
            parts.push_back(c);
        }
        if (parts.empty() || (!picture && !offCentre)) return false;
        std::vector<std::string> shown;
        for (GameObject* c : parts) {
            const std::string where = Direction(centre, PointerEvents::ScreenPointOf(c));
            std::vector<std::string> look;
            std::string what;
            if (const Text* t = ShownText(c)) {
                what = OneLine(t->text);
                if (const std::string ink = InkOf(t->color, true); !ink.empty()) look.push_back("in " + ink);
            } else {
                what = c->name;
                look = LookOf(c, PictureOf(c));
            }
            if (!where.empty()) look.push_back(where);
            shown.push_back(what + InParens(look));
        }
        out_ << "  " << g->name << " at " << At(centre) << ": " << Joined(shown, ", ") << "\n";
        // The parts are listed; the object's other children are visited on their own.
        for (int i = 0; i < g->childCount(); ++i) {
            GameObject* c = g->GetChild(i);
            if (std::find(parts.begin(), parts.end(), c) == parts.end()) Visit(c);
        }
        return true;
    }

    // Many alike pictures under one parent (the dots of a graph): a line of blocks for all of
    // them and one for those of each ink, over the picture they are drawn on.
    void Plot(const std::vector<GameObject*>& points) {
        std::vector<Vector2> at;
        std::map<std::string, std::vector<Vector2>> byInk;
        Box extent{{1e30f, 1e30f}, {-1e30f, -1e30f}};
        for (GameObject* p : points) {
            const Vector2 a = PointerEvents::ScreenPointOf(p);
            at.push_back(a);
            extent.lo = glm::min(extent.lo, a);
            extent.hi = glm::max(extent.hi, a);
            byInk[InkOf(PictureOf(p).color, false)].push_back(a);
        }
        Box frame = extent;
        bool framed = false;
        // The frame: the smallest picture on the screen that holds every point.
        for (Image* img : GameObject::FindObjectsOfType<Image>()) {
            GameObject* o = img->gameObject();
            if (!img->enabled() || o == points.front() || o->name == points.front()->name) continue;
            const Box b = BoxOf(o);
            if (b.size().x < 1 || b.size().y < 1 || !b.Contains(extent.lo) || !b.Contains(extent.hi)) continue;
            if (!framed || b.size().x * b.size().y < frame.size().x * frame.size().y) frame = b, framed = true;
        }
        const int columns = std::clamp(static_cast<int>(frame.size().x / 24.0f), 8, 64);
        out_ << "  " << points.front()->name << " x" << points.size() << " from " << At(extent.lo) << " to "
             << At(extent.hi) << ":\n";
        std::vector<std::pair<float, std::string>> series;
        for (auto& [ink, pts] : byInk) {
            float mean = 0;
            for (const Vector2& p : pts) mean += p.y;
            series.emplace_back(mean / static_cast<float>(pts.size()), ink);
        }
        std::sort(series.begin(), series.end(), [](auto& a, auto& b) { return a.first > b.first; });
        auto line = [&](const std::string& label, const std::vector<Vector2>& pts) {
            std::string padded = label;
            padded.resize(std::max<std::size_t>(padded.size(), 10), ' ');
            out_ << "    " << padded << "|" << TextPlot::Curve(pts, frame.lo, frame.hi, columns) << "|\n";
        };
        line("all", at);
        if (series.size() > 1 || !series.front().second.empty())
            for (auto& [mean, ink] : series) line(ink.empty() ? "plain" : "in " + ink, byInk[ink]);
    }

    TerminalView& view_;
    std::ostream& out_;
    GameObject* openPanel_;
    const Camera* screenCamera_ = ScreenCamera();
};

std::string TerminalView::Render() {
    controls_.clear();
    std::ostringstream out;
    Engine& e = Engine::Get();
    out << "== scene " << e.ActiveSceneIndex() << " (" << e.ActiveScene().name << ") ==\n";
    // An open popup covers the other controls: one of the kept objects (the band-lost dialog,
    // above every screen) before one of the active scene.
    GameObject* openPanel = nullptr;
    for (auto& r : e.KeptScene().roots)
        if (!openPanel) openPanel = OpenPopupPanel(r.get());
    const bool keptPanel = openPanel != nullptr;
    for (auto& r : e.ActiveScene().roots)
        if (!openPanel) openPanel = OpenPopupPanel(r.get());
    Walk walk(*this, out, openPanel);
    walk.keptPanel = keptPanel;
    for (auto& r : e.ActiveScene().roots) walk.Visit(r.get());
    walk.inActiveScene = false;
    for (auto& r : e.KeptScene().roots) walk.Visit(r.get());
    std::vector<GameObject*> pointerTargets;
    for (Scene* scene : {&e.ActiveScene(), &e.KeptScene()})
        for (auto& r : scene->roots)
            r->ForEachInTree([&](GameObject* g) {
                if (g->activeInHierarchy() && !IsWidget(g) && TakesPointer(g)) pointerTargets.push_back(g);
            });
    ListTouchTargets(out, pointerTargets, openPanel != nullptr);
    return out.str();
}

std::string TerminalView::Execute(const std::string& raw) {
    std::string line = Trim(raw);
    if (line.empty()) return {};
    std::istringstream in(line);
    int n = 0;
    if (!(in >> n)) return "unknown command: " + line;
    std::string value;
    std::getline(in, value);
    value = Trim(value);
    if (n < 1 || n > static_cast<int>(controls_.size())) return "no control " + std::to_string(n);
    Control& c = controls_[static_cast<std::size_t>(n - 1)];
    Component* w = c.widget.get();
    if (!w) return "control " + std::to_string(n) + " is gone";
    if (c.covered) return "'" + c.label + "' is behind the open popup";
    if (!value.empty() && (c.kind == Control::Kind::Button || c.kind == Control::Kind::Toggle))
        return "'" + c.label + "' takes no value: type " + std::to_string(n) + " alone to " +
               (c.kind == Control::Kind::Button ? "press" : "switch") + " it";
    switch (c.kind) {
        case Control::Kind::Button:
            return static_cast<Button*>(w)->Press() ? "" : "'" + c.label + "' cannot be pressed now";
        case Control::Kind::Toggle:
            return static_cast<Toggle*>(w)->Press() ? "" : "'" + c.label + "' cannot be switched now";
        case Control::Kind::Dropdown: {
            auto* d = static_cast<Dropdown*>(w);
            if (!d->interactable) return "'" + c.label + "' cannot be chosen now";
            if (value.empty()) return "choose an option: " + std::to_string(n) + " INDEX";
            for (std::size_t i = 0; i < d->options.size(); ++i)
                if (d->options[i].text == value) return d->Choose(static_cast<int>(i)) ? "" : "cannot choose now";
            int index = 0;
            const auto [at, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
            if (ec != std::errc() || at != value.data() + value.size()) return "no option " + value;
            return d->Choose(index) ? "" : "no option " + value;
        }
        case Control::Kind::Slider: {
            if (!static_cast<Slider*>(w)->interactable) return "'" + c.label + "' cannot be moved now";
            float number = 0;
            const auto [at, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (ec != std::errc() || at != value.data() + value.size() || !std::isfinite(number))
                return "a slider takes a number";
            static_cast<Slider*>(w)->SetValue(number);
            return {};
        }
        case Control::Kind::InputField: {
            auto* f = static_cast<InputField*>(w);
            if (!f->interactable) return "field cannot be edited now";
            f->ActivateInputField();
            if (!value.empty() || line.find(' ') != std::string::npos) {
                f->SetText(value);
                f->DeactivateInputField();
            }
            return {};
        }
    }
    return {};
}
