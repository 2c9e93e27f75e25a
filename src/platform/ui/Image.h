#pragma once
// An image: a sprite with a tint, a fill amount and a few display flags.
#include "platform/engine/Component.h"
#include "platform/math/Math.h"
#include "platform/media/Assets.h"

namespace platform {

class Image : public Component {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    SpritePtr sprite;
    Color color = Color::White();
    float fillAmount = 1.0f;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool raycastTarget = true;
};

}  // namespace platform
