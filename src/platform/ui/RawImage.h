#pragma once
// A raw image: a texture (or a video's render target) with a tint.
#include "platform/engine/Component.h"
#include "platform/math/Math.h"
#include "platform/media/Assets.h"

namespace platform {

class RawImage : public Component {
public:
    TexturePtr texture;
    Color color = Color::White();
    Vector4 uvRect{0, 0, 1, 1};
    bool raycastTarget = true;
};

}  // namespace platform
