#pragma once
// A tangram piece: dragged across the canvas, turned 45° by a tap, and locked once a drop zone
// takes it (every handler does nothing while it is locked). Its number is the last character
// of its object's name.
#include "core/BasicObject.h"
#include "platform/ui/PointerEvents.h"

namespace platform {
class CanvasGroup;
class RectTransform;
}  // namespace platform

class Draggable : public BasicObject,
                  public platform::IBeginDragHandler,
                  public platform::IDragHandler,
                  public platform::IEndDragHandler,
                  public platform::IPointerClickHandler {
public:
    static constexpr float kTurnDegrees = 45.0f;
    static constexpr float kDragAlpha = 0.6f;

    platform::Ref<platform::RectTransform> rectTransform;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    bool isDrag = false;
    bool isCorrect = false;

    void Awake() override;

    void OnBeginDrag(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnEndDrag(platform::PointerEventData& eventData) override;
    void OnPointerClick(platform::PointerEventData& eventData) override;

    void Initailize() {
        isDrag = false;
        isCorrect = false;
    }
    bool IsDrag() const { return isDrag; }
    void IsCorrect(bool value) { isCorrect = value; }
    bool GetIsCorrectValue() const { return isCorrect; }

    // The piece's number from its name: 1 to 7, or 0 when the name does not end in one.
    int PieceNumber() const;
    // The piece's turn about Z in whole degrees, 0 to 359.
    int TurnDegrees() const;
    // A number 1 to 7 from the last character of a name, else 0.
    static int NumberOfName(const std::string& name);
};
