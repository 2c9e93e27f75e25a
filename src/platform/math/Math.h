#pragma once
// Vectors, quaternions, colours and small helpers on GLM. Angles at this interface are degrees,
// the engine convention; left-handed world with +Y up and +Z forward.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // Colour from 0..255 channels.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static Color Lerp(const Color& a, const Color& b, float t);
};

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float Deg2Rad = kPi / 180.0f;
constexpr float Rad2Deg = 180.0f / kPi;

inline Vector3 Forward() { return {0, 0, 1}; }
inline Vector3 Up() { return {0, 1, 0}; }
inline Vector3 Right() { return {1, 0, 0}; }

Quaternion Identity();
// Rotation from Euler angles in degrees, applied Z, then X, then Y (the engine convention).
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
// Euler angles in degrees (each in [0, 360)) of a rotation.
Vector3 EulerAngles(const Quaternion& q);
// Rotation whose forward (+Z) points along `forward` with `up` as close to its up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up());
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Vector3 Rotate(const Quaternion& q, const Vector3& v);
float Angle(const Quaternion& a, const Quaternion& b);

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
float Distance(const Vector3& a, const Vector3& b);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
bool Approximately(float a, float b);

}  // namespace math
}  // namespace platform
