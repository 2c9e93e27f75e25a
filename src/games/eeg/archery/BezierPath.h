#pragma once
// A curve drawn in the scene: cubic Bezier segments given by anchor and control points
// (anchor, control, control, anchor, control, control, anchor, ...), open or closed, in 3D or
// flat in a plane. Points are local to the transform of the path component that holds it.
#include <vector>

#include "platform/math/Math.h"

enum class PathSpace { xyz = 0, xy = 1, xz = 2 };

class BezierPath {
public:
    BezierPath() = default;
    // From the points in anchor/control order; a count that is not 3n + 1 loses its tail.
    explicit BezierPath(std::vector<platform::Vector3> points, bool isClosed = false, PathSpace space = PathSpace::xyz);

    // A straight segment.
    static BezierPath Line(platform::Vector3 from, platform::Vector3 to);
    // One segment from `from` to `to` whose controls are lifted by `lift` (an arc).
    static BezierPath Arc(platform::Vector3 from, platform::Vector3 to, platform::Vector3 lift);
    // A smooth curve through the anchors (controls a third of the way to the neighbours).
    static BezierPath Through(const std::vector<platform::Vector3>& anchors, bool isClosed = false);

    const std::vector<platform::Vector3>& points() const { return points_; }
    bool isClosed() const { return isClosed_; }
    PathSpace space() const { return space_; }
    int NumSegments() const;
    int NumAnchors() const;

    // The place and the derivative on segment `segment` at parameter t in [0, 1].
    platform::Vector3 Evaluate(int segment, float t) const;
    platform::Vector3 Derivative(int segment, float t) const;

private:
    // The four points of a segment (a closed path's last segment returns to the first anchor).
    void SegmentPoints(int segment, platform::Vector3 out[4]) const;

    std::vector<platform::Vector3> points_;
    bool isClosed_ = false;
    PathSpace space_ = PathSpace::xyz;
};
