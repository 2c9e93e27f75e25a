#pragma once
// A text label (also the text-mesh kind): its string, font, size and colour.
#include <string>

#include "platform/engine/Component.h"
#include "platform/math/Math.h"
#include "platform/media/Assets.h"

namespace platform {

class Text : public Component {
public:
    std::string text;
    FontPtr font;
    float fontSize = 36;
    bool enableAutoSizing = false;
    float fontSizeMin = 18, fontSizeMax = 72;
    Color color = Color::White();
    int alignment = 0;
    bool raycastTarget = true;
    int revision = 0;  // counts the writes, for screens that redraw on change

    void SetText(std::string value) {
        text = std::move(value);
        ++revision;
    }
};

}  // namespace platform
