/*
 * Computes vector, rotation, colour and scalar results on small structs that hold plain numbers
 * and share no state. Operations return new values; of the operators written here, += and -= alone
 * change their object. A rotation starts as degrees in Euler or AngleAxis, becomes a quaternion,
 * is combined with others by multiplication and is finally applied to a Vector3 with operator*.
 * The vector Lerps take t as given and extrapolate outside 0 to 1, while Color::Lerp and
 * mathf::Lerp clamp it. The == operators compare exactly, so values that have gone through
 * rounding need mathf::Approximately, component by component.
 */
#pragma once
// Value types of the engine's world: vectors, rotations, colours and the small numeric helpers
// that game code uses for interpolation. Angles are in degrees wherever the game sees them.

#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979f;
// The standard sine and cosine take radians, so degrees must be multiplied by this before they
// reach them.
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vector2&) const = default;

  float magnitude() const { return std::sqrt(x * x + y * y); }
  // A vector no longer than 1e-6 gives zero rather than a division by a tiny or zero length, so
  // callers can't assume the result has length 1.
  Vector2 normalized() const {
    float m = magnitude();
    return m > 1e-6f ? *this / m : Vector2{};
  }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 right() { return {1, 0}; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vector2 can be passed wherever a Vector3 is expected; z becomes 0, which drops
  // any depth the target had.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: widening, as the game expects

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vector3&) const = default;

  constexpr Vector2 xy() const { return {x, y}; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-6f ? *this / m : Vector3{};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: right × up gives forward (0, 0, 1), and swapping the operands flips the sign.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
};

struct Vector3Int {
  int x = 0, y = 0, z = 0;
  constexpr bool operator==(const Vector3Int&) const = default;
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vector4&) const = default;
};

// Rotation as a unit quaternion. Euler angles follow the engine's convention: applied about Z,
// then X, then Y, in degrees, so a Y rotation of 180 mirrors an object left-right.
struct Quaternion {
  // With w at 1 and the rest 0, a default-constructed rotation is the identity and leaves vectors
  // unchanged.
  float x = 0, y = 0, z = 0, w = 1;

  constexpr bool operator==(const Quaternion&) const = default;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  // The axis may have any length above 1e-6, since it is normalized first; a shorter one leaves no
  // vector part and the result is not a unit quaternion. The half angle is used because applying a
  // quaternion turns by twice it: 180 degrees about Y gives roughly (0, 1, 0, 0).
  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 a = axis.normalized();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
  }
  // The rightmost factor acts first, so this order of the product is what makes Z apply before X
  // and X before Y.
  static Quaternion Euler(Vector3 e) {
    return AngleAxis(e.y, Vector3::up()) * AngleAxis(e.x, Vector3::right()) *
           AngleAxis(e.z, Vector3::forward());
  }
  // The combined rotation applies q first, then this one; swapping them generally gives a
  // different rotation. The result is not renormalized, so rounding error can build up over long
  // chains.
  constexpr Quaternion operator*(Quaternion q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  constexpr Vector3 operator*(Vector3 v) const {
    // v' = v + 2w(u × v) + 2u × (u × v), with u the vector part.
    Vector3 u{x, y, z};
    // For (1, 0, 0) turned 180 degrees about Y, u is (0, 1, 0) and w about 0: t is (0, 0, -2), u ×
    // t is (-2, 0, 0), and the sum is (-1, 0, 0).
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  // Negating the vector part undoes the rotation only while the quaternion has unit length, as no
  // division by the squared length is made.
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

  // Euler angles in [0, 360) for this rotation, in the Z-X-Y convention above.
  Vector3 eulerAngles() const;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr bool operator==(const Color&) const = default;
  static constexpr Color Lerp(Color c0, Color c1, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {c0.r + (c1.r - c0.r) * t, c0.g + (c1.g - c0.g) * t, c0.b + (c1.b - c0.b) * t,
            c0.a + (c1.a - c0.a) * t};
  }
  // Maps 0 to 0 and 255 to exactly 1; values outside that range are not clamped.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace mathf {
constexpr float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends return 0 to avoid dividing by zero. The ends may run downwards: from 10 to 0, the
// value 2.5 gives -7.5 / -10 = 0.75.
constexpr float InverseLerp(float a, float b, float v) {
  return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
// Moves current towards target by at most maxDelta, never past it.
inline float MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself lets callers test for arrival with ==: from 9.5 towards 10 by 1
  // gives exactly 10.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// The tolerance is 1e-6 for values up to 1 in size and grows with the larger one beyond that:
// around 1000 it is about 0.001.
inline bool Approximately(float a, float b) {
  return std::fabs(a - b) <= std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace mathf

}  // namespace engine
