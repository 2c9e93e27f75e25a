/*
 * Works in two passes: the first collects the children and sums their extent, which the second
 * needs to find its starting edge before placing them.
 */
#include "platform/ui/LayoutGroup.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void LayoutGroup::Arrange() {
    GameObject* g = gameObject();
    if (!g) return;
    std::vector<RectTransform*> items;
    float total = 0;
    for (int i = 0; i < g->childCount(); ++i) {
        GameObject* child = g->GetChild(i);
        auto* rt = child->activeSelf() ? child->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        // The first item adds no spacing, so n items count n - 1 gaps.
        total += (axis == Axis::Horizontal ? rt->sizeDelta.x : rt->sizeDelta.y) + (items.empty() ? 0 : spacing);
        items.push_back(rt);
    }
    // From the first child's edge: the left end of a row, the top of a column.
    float at = axis == Axis::Horizontal ? -total / 2 : total / 2;
    for (RectTransform* rt : items) {
        const float size = axis == Axis::Horizontal ? rt->sizeDelta.x : rt->sizeDelta.y;
        if (axis == Axis::Horizontal) {
            // The cross axis is reset to 0 on each call, so an offset set there is lost.
            rt->anchoredPosition = {at + size * rt->pivot.x, 0};
            at += size + spacing;
        } else {
            // Heights 100 and 50 with spacing 10 total 160: at starts at 80, and centred pivots
            // land at 30 and -55.
            rt->anchoredPosition = {0, at - size * (1 - rt->pivot.y)};
            at -= size + spacing;
        }
    }
}

}  // namespace platform
