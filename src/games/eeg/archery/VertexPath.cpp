/*
 * Turns a curve or a point list into vertices and answers distance queries by mixing the two
 * vertices around the distance. Both constructors fill localPoints and localTangents first; Finish
 * then derives normals, lengths, fractions and bounds from them, so it has to run last. A query
 * goes from distance to fraction, then through a search in `times`, and the mixed result is turned
 * into world space. Distances are measured in local units, whatever the owner's transform.
 */
#include "games/eeg/archery/VertexPath.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

using platform::Quaternion;
using platform::Vector3;

namespace {

// Vectors too short to give a direction yield the fallback, which also avoids dividing by zero.
Vector3 SafeNormal(const Vector3& v, const Vector3& fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

}  // namespace

VertexPath::VertexPath(const BezierPath& bezier, const platform::Transform* owner, int accuracy_,
                       float minVertexSpacing_)
    : space(bezier.space()),
      isClosedLoop(bezier.isClosed()),
      accuracy(std::max(1, accuracy_)),
      minVertexSpacing(minVertexSpacing_ > 0 ? minVertexSpacing_ : 0.25f),
      transform(owner) {
    // For a curve flat in xy or xz this vector is perpendicular to the plane, so its cross product
    // with a tangent in that plane doesn't vanish.
    up = space == PathSpace::xy ? Vector3(0, 0, -1) : Vector3(0, 1, 0);
    const int segments = bezier.NumSegments();
    // Too few points for a segment: the first one is kept as a single vertex facing forward, or
    // the path stays empty.
    if (segments == 0) {
        if (!bezier.points().empty()) {
            localPoints.push_back(bezier.points().front());
            localTangents.push_back(platform::math::Forward());
        }
        Finish();
        return;
    }
    for (int s = 0; s < segments; ++s) {
        // A rough length from a dense polyline decides the number of steps.
        float rough = 0;
        Vector3 last = bezier.Evaluate(s, 0);
        for (int i = 1; i <= 16; ++i) {
            const Vector3 p = bezier.Evaluate(s, i / 16.0f);
            rough += glm::length(p - last);
            last = p;
        }
        // With spacing 0.25 and accuracy 10, a rough length of 5 gives 20 steps, while a length of
        // 1 would give 4 and is raised to 10.
        const int steps = std::max(accuracy, static_cast<int>(std::ceil(rough / minVertexSpacing)));
        // Later segments skip step 0, because the previous segment already stored that joint; a
        // duplicate would add a zero-length piece.
        for (int i = (s == 0 ? 0 : 1); i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const Vector3 p = bezier.Evaluate(s, t);
            // The derivative is zero where a control coincides with its anchor; the segment's
            // chord then supplies the direction.
            const Vector3 fallback = bezier.Evaluate(s, 1) - bezier.Evaluate(s, 0);
            localPoints.push_back(p);
            localTangents.push_back(SafeNormal(bezier.Derivative(s, t), SafeNormal(fallback, platform::math::Forward())));
        }
    }
    Finish();
}

VertexPath::VertexPath(const std::vector<Vector3>& points, const platform::Transform* owner, bool isClosed)
    : isClosedLoop(isClosed), transform(owner) {
    localPoints = points;
    // Repeating the first point makes the closing stretch count towards the length.
    if (isClosed && !points.empty()) localPoints.push_back(points.front());
    for (std::size_t i = 0; i < localPoints.size(); ++i) {
        // The tangent runs from the previous vertex to the next; at either end the vertex itself
        // replaces the missing neighbour.
        const Vector3 a = localPoints[i == 0 ? 0 : i - 1];
        const Vector3 b = localPoints[i + 1 < localPoints.size() ? i + 1 : i];
        localTangents.push_back(SafeNormal(b - a, platform::math::Forward()));
    }
    Finish();
}

void VertexPath::Finish() {
    const std::size_t n = localPoints.size();
    localNormals.clear();
    cumulativeLengthAtEachVertex.assign(n, 0.0f);
    times.assign(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 tangent = localTangents[i];
        // The two cross products leave the part of `up` that is perpendicular to the tangent. A
        // tangent parallel to `up` gives no sideways vector, so a fixed one is used instead.
        Vector3 right = glm::cross(up, tangent);
        if (glm::length(right) < 1e-6f) right = platform::math::Right();
        localNormals.push_back(SafeNormal(glm::cross(tangent, right), up));
        if (i > 0) cumulativeLengthAtEachVertex[i] = cumulativeLengthAtEachVertex[i - 1] + glm::length(localPoints[i] - localPoints[i - 1]);
    }
    length = n ? cumulativeLengthAtEachVertex.back() : 0.0f;
    for (std::size_t i = 0; i < n; ++i) times[i] = length > 0 ? cumulativeLengthAtEachVertex[i] / length : 0.0f;
    // On a path of zero length the other fractions are all 0; the last is still 1.
    if (n > 1) times.back() = 1.0f;
    if (n) {
        bounds.min = bounds.max = localPoints.front();
        for (const auto& p : localPoints) {
            bounds.min = glm::min(bounds.min, p);
            bounds.max = glm::max(bounds.max, p);
        }
    }
}

Vector3 VertexPath::ToWorldPoint(const Vector3& p) const { return transform ? transform->TransformPoint(p) : p; }

Vector3 VertexPath::ToWorldDirection(const Vector3& d) const {
    return transform ? transform->TransformDirection(d) : d;
}

Vector3 VertexPath::GetPoint(int index) const {
    if (localPoints.empty()) return ToWorldPoint(Vector3(0));
    index = std::clamp(index, 0, NumPoints() - 1);
    return ToWorldPoint(localPoints[static_cast<std::size_t>(index)]);
}

float VertexPath::FractionAtDistance(float dst, EndOfPathInstruction instruction) const {
    float t = length > 0 ? dst / length : 0.0f;
    switch (instruction) {
        case EndOfPathInstruction::Loop:
            // Loop: -0.25 becomes 0.75, and a distance equal to the length wraps to 0, the start.
            if (t < 0) t += std::ceil(std::fabs(t));
            t = std::fmod(t, 1.0f);
            break;
        case EndOfPathInstruction::Reverse: {
            // Reverse folds t into a cycle of 2, out and back: 1.25 gives 1 - 0.25 = 0.75, and
            // -0.25 gives m = 1.75 and so 0.25.
            const float m = t - 2.0f * std::floor(t / 2.0f);
            t = 1.0f - std::fabs(std::min(m, 2.0f) - 1.0f);
            break;
        }
        case EndOfPathInstruction::Stop:
            t = std::clamp(t, 0.0f, 1.0f);
            break;
        default:
            break;
    }
    return t;
}

VertexPath::Segment VertexPath::Lookup(float dst, EndOfPathInstruction instruction) {
    Segment seg;
    const int n = NumPoints();
    if (n == 0) return seg;
    const float t = FractionAtDistance(dst, instruction);
    int prev = 0;
    int next = n - 1;
    // The first guess is the proportional index, rounded to the nearest (ties to even).
    int guess = std::clamp(static_cast<int>(std::nearbyint(t * static_cast<float>(n - 1))), 0, n - 1);
    // Bisection narrows prev and next to neighbours. With times 0, 0.2, 0.6, 1 and t = 0.5, the
    // guess 2 becomes next, the guess 1 becomes prev, and the mix is 0.3 / 0.4 = 0.75. At t = 0
    // both can end on vertex 0.
    while (next - prev > 1) {
        if (t > times[static_cast<std::size_t>(guess)])
            prev = guess;
        else
            next = guess;
        guess = (prev + next) / 2;
    }
    const float a = times[static_cast<std::size_t>(prev)];
    const float b = times[static_cast<std::size_t>(next)];
    float p = 0;
    // Equal fractions come from coinciding vertices or from prev == next; the mix then stays 0
    // instead of dividing by zero.
    if (a != b) p = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
    // Stop clamps t to 1, so a distance at or beyond the length of a path with length ends here.
    // Place and rotation lookups share this flag, and either can clear it.
    if (p == 1.0f && next == n - 1) bOngoingForStopEnd = false;
    seg.prev = prev;
    seg.next = next;
    seg.percent = p;
    return seg;
}

Vector3 VertexPath::GetPointAtDistance(float dst, EndOfPathInstruction instruction) {
    // An empty path returns before Lookup, so the following flag is left as it was.
    if (localPoints.empty()) {
        platform::Log::Warning("path lookup on a path without vertices");
        return ToWorldPoint(Vector3(0));
    }
    const Segment s = Lookup(dst, instruction);
    const Vector3 local = glm::mix(localPoints[static_cast<std::size_t>(s.prev)], localPoints[static_cast<std::size_t>(s.next)], s.percent);
    return ToWorldPoint(local);
}

Quaternion VertexPath::GetRotationAtDistance(float dst, EndOfPathInstruction instruction) {
    if (localPoints.empty()) {
        platform::Log::Warning("path lookup on a path without vertices");
        return platform::math::Identity();
    }
    const Segment s = Lookup(dst, instruction);
    const auto i = static_cast<std::size_t>(s.prev), j = static_cast<std::size_t>(s.next);
    // Mixing the directions with the same weight as the positions turns the facing gradually
    // between vertices.
    const Vector3 dir = glm::mix(localTangents[i], localTangents[j], s.percent);
    const Vector3 normal = glm::mix(localNormals[i], localNormals[j], s.percent);
    return platform::math::LookRotation(ToWorldDirection(dir), ToWorldDirection(normal));
}
