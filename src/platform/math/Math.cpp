/*
 * Implements colour, rotation and scalar helpers, converting between degrees and radians right
 * around the trigonometric calls. Euler and EulerAngles are a pair built on the same Y-X-Z
 * product, so a change of order in one must be matched in the other. The interpolation helpers
 * clamp their factor to [0, 1] and so do not extrapolate.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace platform {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

namespace math {

Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

Quaternion Euler(float x, float y, float z) {
    Quaternion qx = glm::angleAxis(x * Deg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(y * Deg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(z * Deg2Rad, Vector3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

Quaternion Euler(const Vector3& d) { return Euler(d.x, d.y, d.z); }

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Snaps values just under 360 to 0, so that rounding noise such as -0.00001 reads as 0 rather
    // than almost a full turn. An ordinary negative angle only gets the step above: -90 becomes
    // 270.
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
}

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of Euler(): q = qy * qx * qz.
    Quaternion n = glm::normalize(q);
    float x = n.x, y = n.y, z = n.z, w = n.w;
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ax = std::asin(sinX);
    float ay, az;
    if (std::fabs(sinX) < 0.9999f) {
        ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // With X near 90 or -90 degrees, the Y and Z turns share one axis and cannot be told
        // apart. Z is set to 0 and Y takes the whole turn: Euler(90, 30, 10) reads back as about
        // (90, 20, 0).
        ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        az = 0;
    }
    return {Wrap360(ax * Rad2Deg), Wrap360(ay * Rad2Deg), Wrap360(az * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    // A zero direction cannot be normalized, so it yields no rotation.
    if (glm::length(forward) < 1e-6f) return Identity();
    Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Forward parallel to up: pick any perpendicular right axis.
        r = glm::cross(std::fabs(f.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 0, 1), f);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped to measure the
    // shorter way.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return 2.0f * std::acos(std::min(d, 1.0f)) * Rad2Deg;
}

float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) {
    if (a == b) return 0;
    return Clamp01((v - a) / (b - a));
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float len = glm::length(d);
    // Returning the target itself avoids overshoot and also a division by zero when the points
    // coincide.
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}
bool Approximately(float a, float b) {
    // The tolerance is 1e-6 up to magnitude 1 and grows in proportion beyond it: about 0.001 at
    // 1000.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

}  // namespace math
}  // namespace platform
