#pragma once
// A layout group: lays out the active children that have a rect transform in a row (left to
// right) or a column (top to bottom), centred on the group's pivot, each keeping its size, with
// `spacing` between them. It arranges them at the end of every frame, so that children made
// while the scene runs (the rows of a list) take their places too.
#include "platform/engine/Component.h"

namespace platform {

class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    Axis axis = Axis::Vertical;
    float spacing = 0;

    void Arrange();
    void LateUpdate() override { Arrange(); }
};

}  // namespace platform
