#pragma once
// A scene component holding a curve drawn in the scene (a Bezier curve with its sampling
// settings). Its path is the curve's sampled VertexPath, made on first use from the curve and
// the component's own transform and kept afterwards, so every use between a shot and its
// arrival reads the same following flag; it is made again only after the curve is edited.
// A copy of the component gets a path of its own.
#include <memory>

#include "games/eeg/archery/BezierPath.h"
#include "games/eeg/archery/VertexPath.h"
#include "platform/engine/Component.h"

class Lumeris : public platform::Component {
public:
    Lumeris() = default;
    Lumeris(const Lumeris& other);

    // The curve and its sampling settings (scene-set).
    BezierPath bezierPath;
    int accuracy = 10;
    float minVertexSpacing = 0.25f;

    // The kept sampled path.
    VertexPath& path();
    // Replaces the curve; the path is made again at its next use.
    void SetBezierPath(BezierPath curve);

private:
    std::unique_ptr<VertexPath> path_;
};
