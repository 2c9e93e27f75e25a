/*
 * Holds a curve as one flat point list and computes places and derivatives on it. The constructor
 * brings the list into shape: whole segments, closing controls, then flattening to the plane; the
 * static builders work out controls and pass their points through it. Evaluate and Derivative both
 * fetch their four points through SegmentPoints, so the wrap of a closed curve is handled in one
 * place.
 */
#include "games/eeg/archery/BezierPath.h"

#include <algorithm>

using platform::Vector3;

BezierPath::BezierPath(std::vector<Vector3> points, bool isClosed, PathSpace space)
    : points_(std::move(points)), isClosed_(isClosed), space_(space) {
    if (points_.empty()) return;
    // Nine points give 8 / 3 * 3 + 1 = 7, so two are dropped. The empty case has left already, as
    // size() - 1 would wrap around.
    const std::size_t usable = (points_.size() - 1) / 3 * 3 + 1;
    points_.resize(usable);
    // A closed path keeps two more controls after its last anchor.
    if (isClosed_ && points_.size() >= 4) {
        const Vector3 last = points_.back();
        const Vector3 first = points_.front();
        // Each new control mirrors its anchor's existing one, which keeps the direction unbroken
        // across the join. Four points become six, that is two segments.
        points_.push_back(last + (last - points_[points_.size() - 2]));
        points_.push_back(first + (first - points_[1]));
    } else {
        isClosed_ = false;
    }
    // Flattening comes last so that the added closing controls are flattened too.
    if (space_ == PathSpace::xy)
        for (auto& p : points_) p.z = 0;
    else if (space_ == PathSpace::xz)
        for (auto& p : points_) p.y = 0;
}

BezierPath BezierPath::Line(Vector3 from, Vector3 to) {
    // Controls at the thirds make the derivative constant, equal to to - from.
    const Vector3 step = (to - from) / 3.0f;
    return BezierPath({from, from + step, to - step, to});
}

BezierPath BezierPath::Arc(Vector3 from, Vector3 to, Vector3 lift) {
    const Vector3 step = (to - from) / 3.0f;
    return BezierPath({from, from + step + lift, to - step + lift, to});
}

BezierPath BezierPath::Through(const std::vector<Vector3>& anchors, bool isClosed) {
    if (anchors.size() < 2) return BezierPath(anchors);
    std::vector<Vector3> pts;
    const std::size_t n = anchors.size();
    auto at = [&](std::ptrdiff_t i) {
        // Adding n before the second remainder brings -1 round to the last anchor.
        if (isClosed) return anchors[static_cast<std::size_t>((i % static_cast<std::ptrdiff_t>(n) + n) % n)];
        return anchors[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, static_cast<std::ptrdiff_t>(n) - 1))];
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const auto k = static_cast<std::ptrdiff_t>(i);
        const Vector3 a = at(k), b = at(k + 1);
        // A sixth of the span between both neighbours gives the same tangent on either side of an
        // anchor. At an open end the index is clamped, so the anchor stands in for its missing
        // neighbour.
        const Vector3 ta = (b - at(k - 1)) / 6.0f;
        const Vector3 tb = (at(k + 2) - a) / 6.0f;
        if (i == 0) pts.push_back(a);
        pts.push_back(a + ta);
        pts.push_back(b - tb);
        pts.push_back(b);
    }
    return BezierPath(std::move(pts), isClosed);
}

int BezierPath::NumAnchors() const {
    if (points_.empty()) return 0;
    // Closed: 6 points, 2 anchors. Open: 7 points, (7 + 2) / 3 = 3 anchors.
    return isClosed_ ? static_cast<int>(points_.size()) / 3 : (static_cast<int>(points_.size()) + 2) / 3;
}

int BezierPath::NumSegments() const {
    if (points_.size() < 4) return 0;
    return static_cast<int>(points_.size()) / 3;
}

void BezierPath::SegmentPoints(int segment, Vector3 out[4]) const {
    const std::size_t base = static_cast<std::size_t>(segment) * 3;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t idx = base + i;
        // Only the closing segment's end point lies past the list.
        out[i] = idx < points_.size() ? points_[idx] : points_.front();
    }
}

Vector3 BezierPath::Evaluate(int segment, float t) const {
    Vector3 p[4];
    SegmentPoints(segment, p);
    const float u = 1 - t;
    return u * u * u * p[0] + 3 * u * u * t * p[1] + 3 * u * t * t * p[2] + t * t * t * p[3];
}

Vector3 BezierPath::Derivative(int segment, float t) const {
    Vector3 p[4];
    SegmentPoints(segment, p);
    const float u = 1 - t;
    return 3 * u * u * (p[1] - p[0]) + 6 * u * t * (p[2] - p[1]) + 3 * t * t * (p[3] - p[2]);
}
