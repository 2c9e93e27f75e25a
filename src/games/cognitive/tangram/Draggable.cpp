/*
 * Lets a tangram piece be dragged and turned, and gives drop zones its number and turn. The drag
 * handlers keep isDrag, which a zone reads so as to test only pieces that have been let go; the
 * zone in turn sets isCorrect, after which the handlers here return at once. The turn is stored
 * only in the local rotation, from which TurnDegrees reads it back.
 */
#include "games/cognitive/tangram/Draggable.h"

#include <cmath>

#include "games/cognitive/tangram/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/CanvasGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void Draggable::Awake() {
    rectTransform = GetComponent<platform::RectTransform>();
    canvasGroup = GetComponent<platform::CanvasGroup>();
}

void Draggable::OnBeginDrag(platform::PointerEventData&) {
    if (isCorrect) return;
    isDrag = true;
    if (platform::CanvasGroup* g = canvasGroup.get()) {
        g->alpha = kDragAlpha;
        // While dragged, the piece lets pointer raycasts through to what lies under it; OnEndDrag
        // makes it a target again.
        g->blocksRaycasts = false;
    }
    transform().SetAsLastSibling();
}

void Draggable::OnDrag(platform::PointerEventData& eventData) {
    if (isCorrect) return;
    platform::RectTransform* rt = rectTransform.get();
    if (!rt) return;
    // The canvas three levels up sets how many canvas units a screen pixel is.
    float scale = 1.0f;
    platform::GameObject* up = gameObject()->parent();
    // The step to the parent above was the first level, so two more reach the third.
    for (int i = 0; i < 2 && up; ++i) up = up->parent();
    if (platform::Canvas* canvas = up ? up->GetComponent<platform::Canvas>() : nullptr)
        scale = canvas->scaleFactor();
    else
        platform::Log::Warning("Draggable '" + name() + "': no canvas three levels up; screen pixels taken as canvas units");
    if (scale <= 0) scale = 1.0f;
    // Dividing keeps the piece under the pointer: at a scale factor of 2, a move of 10 pixels
    // shifts it by 5 canvas units.
    rt->anchoredPosition += eventData.delta / scale;
}

void Draggable::OnEndDrag(platform::PointerEventData&) {
    if (isCorrect) return;
    // From here on, a zone that the piece overlaps may lock it.
    isDrag = false;
    if (platform::CanvasGroup* g = canvasGroup.get()) {
        g->alpha = 1.0f;
        g->blocksRaycasts = true;
    }
}

void Draggable::OnPointerClick(platform::PointerEventData&) {
    if (isCorrect) return;
    transform().SetAsLastSibling();
    transform().localRotation = transform().localRotation * platform::math::AngleAxis(kTurnDegrees, {0, 0, 1});
    SoundManager::Play(1, 0.5f);
}

// Only the last character counts, so a name ending in 12 gives 2. The result 0 fits no zone in
// DropZone::CheckLock.
int Draggable::NumberOfName(const std::string& name) {
    if (name.empty()) return 0;
    const char c = name.back();
    return (c >= '1' && c <= '7') ? c - '0' : 0;
}

int Draggable::PieceNumber() const { return NumberOfName(name()); }

int Draggable::TurnDegrees() const {
    // The turn from the local rotation, rounded to the whole degree: turns composed 45° at a
    // time come back as 89.99998 or 90.00002, which must read 90.
    const platform::Vector3 x = transform().localRotation * platform::Vector3(1, 0, 0);
    double deg = std::atan2(static_cast<double>(x.y), static_cast<double>(x.x)) * 180.0 / 3.14159265358979323846;
    long whole = std::lround(deg);
    whole %= 360;
    // atan2 gives -180 to 180, so a piece turned by 315 degrees arrives as -45 and becomes 315
    // again here.
    if (whole < 0) whole += 360;
    return static_cast<int>(whole);
}
