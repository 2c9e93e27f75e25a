#pragma once
// The sampled form of a scene curve: vertices with their directions and up-normals, the
// fraction of the whole length at each vertex, and lookups of the place and the facing at a
// distance along the path. It also keeps the following flag that tells an arrow it has
// arrived: set by StartFollowing, cleared by the first lookup that lands on the very end.
#include <vector>

#include "games/eeg/archery/BezierPath.h"
#include "games/eeg/archery/EndOfPathInstruction.h"
#include "platform/math/Math.h"

namespace platform {
class Transform;
}

class VertexPath {
public:
    struct Bounds {
        platform::Vector3 min{0, 0, 0};
        platform::Vector3 max{0, 0, 0};
    };

    // Samples the curve: each segment is cut into at least `accuracy` steps and into steps no
    // longer than about `minVertexSpacing`. `transform` (may be null: identity) turns local
    // points and directions into world ones at each lookup.
    VertexPath(const BezierPath& bezier, const platform::Transform* transform, int accuracy = 10,
               float minVertexSpacing = 0.25f);
    // A path through the given local vertices (straight pieces between them).
    VertexPath(const std::vector<platform::Vector3>& points, const platform::Transform* transform,
               bool isClosed = false);

    // ---- fields ----
    PathSpace space = PathSpace::xyz;
    bool isClosedLoop = false;
    std::vector<platform::Vector3> localPoints;
    std::vector<platform::Vector3> localTangents;
    std::vector<platform::Vector3> localNormals;
    std::vector<float> times;
    float length = 0;
    std::vector<float> cumulativeLengthAtEachVertex;
    Bounds bounds;
    platform::Vector3 up{0, 1, 0};
    int accuracy = 10;
    float minVertexSpacing = 0.25f;
    bool bOngoingForStopEnd = false;
    const platform::Transform* transform = nullptr;

    // ---- following ----
    void StartFollowing() { bOngoingForStopEnd = true; }
    bool IsOngoing() const { return bOngoingForStopEnd; }

    // ---- lookups (both may clear the following flag) ----
    platform::Vector3 GetPointAtDistance(float dst, EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop);
    platform::Quaternion GetRotationAtDistance(float dst,
                                               EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop);

    int NumPoints() const { return static_cast<int>(localPoints.size()); }
    // A vertex in world coordinates.
    platform::Vector3 GetPoint(int index) const;

    // The fraction t of a distance after the end instruction (exposed for tests).
    float FractionAtDistance(float dst, EndOfPathInstruction endOfPathInstruction) const;

private:
    struct Segment {
        int prev = 0;
        int next = 0;
        float percent = 0;
    };
    // The vertices around a distance and the mix between them; clears the following flag when
    // the lookup lands on the end of the path.
    Segment Lookup(float dst, EndOfPathInstruction endOfPathInstruction);
    void Finish();

    platform::Vector3 ToWorldPoint(const platform::Vector3& p) const;
    platform::Vector3 ToWorldDirection(const platform::Vector3& d) const;
};
