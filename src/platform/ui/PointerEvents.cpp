/*
 * Turns reported pointer positions into handler calls on UI objects, keeping one gesture as shared
 * state. PointerDown finds the object under the pointer and fixes the press, click and drag
 * targets for the whole gesture; PointerMove begins and feeds a drag; PointerUp ends it with
 * either an end of drag or a click. Targets are chosen by climbing the parents with HandlerObject,
 * while Send looks only at the chosen object, and does so again at each delivery. Each report also
 * goes to PointerInput, before the handlers for that report run.
 */
#include "platform/ui/PointerEvents.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/media/CanvasGroup.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace platform {

namespace {

// clickTarget is kept apart from data.pointerPress because they can differ: a child may take the
// press while its parent takes the click.
struct Gesture {
    std::uint64_t generation = 0;
    bool pressed = false;
    Vector2 lastDragPosition{0, 0};
    PointerEventData data;
    Ref<GameObject> clickTarget;
};

// A gesture begun under another engine generation is dropped whole, so its targets are not used in
// the new one.
Gesture& Current() {
    static Gesture g;
    const std::uint64_t gen = Engine::Get().Generation();
    if (g.generation != gen) {
        g = Gesture{};
        g.generation = gen;
    }
    return g;
}

bool IsRaycastTarget(const GameObject* g) {
    if (!g->GetComponent<RectTransform>()) return false;
    if (auto* img = g->GetComponent<Image>(); img && img->isActiveAndEnabled() && img->raycastTarget) return true;
    if (auto* raw = g->GetComponent<RawImage>(); raw && raw->isActiveAndEnabled() && raw->raycastTarget) return true;
    return false;
}

// Takes the point back into the object's own space, where the rect is upright whatever its
// rotation or scale. Points on the edges count as inside.
bool Contains(const GameObject* g, const Vector2& canvasPoint) {
    const auto* rt = g->GetComponent<RectTransform>();
    const glm::mat3 m = Collider2D::CanvasMatrix(g);
    // A matrix flattened by, for example, a zero scale has no inverse; such an object covers no
    // area and cannot be hit.
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;
    const glm::vec3 local = glm::inverse(m) * glm::vec3(canvasPoint, 1.0f);
    const Vector2 size = Collider2D::RectSize(g);
    // Local coordinates start at the pivot. A 200 by 100 rect with pivot (0.5, 0) spans x from
    // -100 to 100 and y from 0 to 100.
    const Vector2 lo = -rt->pivot * size;
    const Vector2 hi = (Vector2(1, 1) - rt->pivot) * size;
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

// Depth-first walk of one canvas, remembering the last object drawn under the point.
void Walk(GameObject* g, const Vector2& canvasPoint, bool blocked, GameObject*& last) {
    // Ends the walk for the children too, so an inactive object hides its whole subtree.
    if (!g->activeSelf()) return;
    // blocked is passed by value: it reaches all descendants but not siblings, and a group further
    // down cannot lift it.
    if (auto* group = g->GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled() && !group->blocksRaycasts)
        blocked = true;
    // The object is tested before its children, so a child or later sibling under the point
    // replaces it.
    if (!blocked && IsRaycastTarget(g) && Contains(g, canvasPoint)) last = g;
    for (int i = 0; i < g->childCount(); ++i) Walk(g->GetChild(i), canvasPoint, blocked, last);
}

// The interfaces are not part of Component, so a dynamic_cast finds them. The first live, enabled
// component that matches wins.
template <class H>
H* HandlerOn(GameObject* g) {
    for (auto& c : g->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->IsAlive() && c->isActiveAndEnabled()) return h;
    return nullptr;
}

// The first object from `g` up through its parents with an enabled handler of kind H.
template <class H>
GameObject* HandlerObject(GameObject* g) {
    for (; g; g = g->parent())
        if (HandlerOn<H>(g)) return g;
    return nullptr;
}

// Looks the handler up at delivery, since an earlier handler may have hidden or removed the
// target. It does nothing if the object has no handler of this kind, as when a press target was
// chosen only for its click handler.
template <class H, class F>
void Send(const Ref<GameObject>& target, F call) {
    GameObject* g = target.get();
    if (!g || !g->activeInHierarchy()) return;
    if (H* h = HandlerOn<H>(g)) call(*h);
}

}  // namespace

GameObject* PointerEvents::RaycastUI(const Vector2& screenPoint) {
    std::vector<std::pair<int, GameObject*>> canvases;
    for (Canvas* c : GameObject::FindObjectsOfType<Canvas>()) {
        if (!c->isActiveAndEnabled()) continue;
        bool nested = false;
        // A canvas below another is reached by the outer canvas's walk, so it is left out here;
        // its own sortingOrder plays no part.
        for (GameObject* p = c->gameObject()->parent(); p && !nested; p = p->parent()) nested = p->GetComponent<Canvas>();
        if (!nested) canvases.emplace_back(c->sortingOrder, c->gameObject());
    }
    // Stable, so canvases of equal order keep the order in which they were found.
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    GameObject* hit = nullptr;
    for (auto& [order, root] : canvases) {
        GameObject* last = nullptr;
        Walk(root, root->GetComponent<Canvas>()->ScreenToCanvasPoint(screenPoint), false, last);
        // Canvases are visited from lowest to highest order, so a hit on a later one replaces the
        // earlier; a miss leaves it standing.
        if (last) hit = last;
    }
    return hit;
}

Vector2 PointerEvents::ScreenPointOf(const GameObject* uiObject) {
    if (!uiObject) return {0, 0};
    const Canvas* canvas = nullptr;
    // Does not stop at the first canvas: the last one found is the outermost, whose scale
    // RaycastUI also uses.
    for (const GameObject* g = uiObject; g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) canvas = c;
    const Vector2 canvasPoint = Collider2D::CanvasPosition(uiObject);
    if (canvas) return canvas->CanvasToScreenPoint(canvasPoint);
    return canvasPoint + Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) * 0.5f;
}

void PointerEvents::PointerDown(const Vector2& screenPoint) {
    Gesture& g = Current();
    // A second press without a release first finishes the open gesture at its last known position,
    // so its targets still get their release events.
    if (g.pressed) PointerUp(g.data.position);
    Gesture& s = Current();
    s.pressed = true;
    s.data = PointerEventData{};
    s.data.position = s.data.pressPosition = s.lastDragPosition = screenPoint;
    // Comes before the hit test, so polling code learns of presses that land on no UI object.
    PointerInput::ReportPointerDown(screenPoint, 0);
    GameObject* hit = RaycastUI(screenPoint);
    if (!hit) return;
    GameObject* press = HandlerObject<IPointerDownHandler>(hit);
    // With no press handler on the way up, the click handler's object is recorded as the one
    // pressed.
    if (!press) press = HandlerObject<IPointerClickHandler>(hit);
    s.data.pointerPress = press;
    s.clickTarget = HandlerObject<IPointerClickHandler>(hit);
    GameObject* drag = HandlerObject<IDragHandler>(hit);
    if (!drag) drag = HandlerObject<IBeginDragHandler>(hit);
    s.data.pointerDrag = drag;
    Send<IPointerDownHandler>(s.data.pointerPress, [&](IPointerDownHandler& h) { h.OnPointerDown(s.data); });
}

void PointerEvents::PointerMove(const Vector2& screenPoint) {
    Gesture& s = Current();
    PointerInput::ReportPointerMove(screenPoint);
    s.data.position = screenPoint;
    if (!s.pressed || !s.data.pointerDrag) return;
    if (!s.data.dragging) {
        // Measured from the press point, not the last move. After a press at x = 100, a move to
        // 106 does nothing; a move to 112 begins the drag with a delta of 12, because
        // lastDragPosition has stayed at 100.
        if (glm::length(screenPoint - s.data.pressPosition) < kDragThreshold) return;
        s.data.dragging = true;
        s.data.delta = screenPoint - s.lastDragPosition;
        Send<IBeginDragHandler>(s.data.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(s.data); });
    } else {
        s.data.delta = screenPoint - s.lastDragPosition;
    }
    s.lastDragPosition = screenPoint;
    // The move that begins a drag also delivers OnDrag, right after OnBeginDrag and with the same
    // delta.
    Send<IDragHandler>(s.data.pointerDrag, [&](IDragHandler& h) { h.OnDrag(s.data); });
}

void PointerEvents::PointerUp(const Vector2& screenPoint) {
    Gesture& s = Current();
    if (!s.pressed) {
        PointerInput::ReportPointerUp(screenPoint, 0);
        return;
    }
    // A release elsewhere counts as a move first. It can therefore begin a drag by itself, and the
    // release then ends that drag instead of clicking.
    if (screenPoint != s.data.position) PointerMove(screenPoint);
    PointerInput::ReportPointerUp(screenPoint, 0);
    // Cleared before the handlers run, so Pressed() is already false inside them.
    s.pressed = false;
    s.data.delta = {0, 0};
    Send<IPointerUpHandler>(s.data.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
    if (s.data.dragging) {
        Send<IEndDragHandler>(s.data.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(s.data); });
    } else if (s.clickTarget) {
        GameObject* hit = RaycastUI(screenPoint);
        // Compares the objects that handle the click, not the ones hit: pressing a button's icon
        // and releasing on its label is still a click.
        if (hit && HandlerObject<IPointerClickHandler>(hit) == s.clickTarget.get())
            Send<IPointerClickHandler>(s.clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(s.data); });
    }
    // Reset only after the sends, because handlers read these fields from the event data.
    s.data.dragging = false;
    s.data.pointerPress = nullptr;
    s.data.pointerDrag = nullptr;
    s.clickTarget = nullptr;
}

void PointerEvents::Click(const Vector2& screenPoint) {
    PointerDown(screenPoint);
    PointerUp(screenPoint);
}

void PointerEvents::Drag(const Vector2& from, const Vector2& to, int steps) {
    PointerDown(from);
    steps = std::max(1, steps);
    // From x = 0 to 40 in 4 steps the moves land on 10, 20, 30 and 40; the first already reaches
    // the threshold. A total distance below it ends as a release without a drag.
    for (int i = 1; i <= steps; ++i) PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    PointerUp(to);
}

bool PointerEvents::Pressed() { return Current().pressed; }

}  // namespace platform
