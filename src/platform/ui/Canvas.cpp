/*
 * Works out how many screen pixels make one canvas unit and uses that factor to convert points
 * both ways. Both conversions put the canvas origin at the screen centre and ask scaleFactor()
 * afresh, so they follow a resized screen.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Screen.h"

namespace platform {

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = gameObject() ? gameObject()->GetComponent<CanvasScaler>() : nullptr;
    if (!scaler) return fixedScaleFactor > 0 ? fixedScaleFactor : 1.0f;
    // At least 1, so a zero or negative reference size never reaches the division or the
    // logarithm.
    const float refW = std::max(1.0f, scaler->referenceResolution.x);
    const float refH = std::max(1.0f, scaler->referenceResolution.y);
    const float logW = std::log2(static_cast<float>(Screen::width()) / refW);
    const float logH = std::log2(static_cast<float>(Screen::height()) / refH);
    const float match = std::clamp(scaler->matchWidthOrHeight, 0.0f, 1.0f);
    // Blending exponents makes doubling and halving cancel out: twice the reference width and half
    // its height, matched at 0.5, give 2^0 = 1.
    return std::exp2(logW + (logH - logW) * match);
}

Vector2 Canvas::ScreenToCanvasPoint(const Vector2& screenPoint) const {
    const Vector2 half(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f);
    return (screenPoint - half) / scaleFactor();
}

Vector2 Canvas::CanvasToScreenPoint(const Vector2& canvasPoint) const {
    const Vector2 half(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f);
    return canvasPoint * scaleFactor() + half;
}

}  // namespace platform
