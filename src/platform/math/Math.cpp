/*
 * Scalar, rotation and vector maths on glm types. Public angles are in degrees and are converted
 * to radians around the trigonometric calls. Directions too short to normalise give a zero vector
 * or the identity rotation rather than NaN, and callers test for exactly that. The clamped
 * quaternion and vector interpolations limit t to 0..1 and hand over to their Unclamped versions.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

constexpr float kVectorEpsilon = 1e-5f;

// Brings an angle into 0 up to but not including 360. fmod keeps the sign, so -90 needs the added
// turn to become 270; a tiny negative such as -1e-6 then rounds to 360 itself, which the second
// test takes back to 0.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.f);
    if (wrapped < 0.f) wrapped += 360.f;
    if (wrapped >= 360.f) wrapped -= 360.f;
    return wrapped == 0.f ? 0.f : wrapped;  // no -0
}

Quaternion Normalized(const Quaternion& q) {
    const float length = std::sqrt(glm::dot(q, q));
    return length > std::numeric_limits<float>::min() ? q / length : quat::identity;
}

// Any unit vector perpendicular to v (v non-zero).
Vector3 AnyPerpendicular(const Vector3& v) {
    // Right serves as the helper unless v lies near it, where the cross product would shrink
    // towards zero. The 0.9 test expects v of about unit length, which both callers pass.
    const Vector3 other = std::abs(v.x) < 0.9f ? vec3::right : vec3::up;
    return glm::normalize(glm::cross(v, other));
}

}  // namespace

// ---- Mathf ----

float Mathf::Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
int Mathf::Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
float Mathf::Clamp01(float value) {
    return Clamp(value, 0.f, 1.f);
}
float Mathf::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float Mathf::LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float Mathf::InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.f;
}
float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target exactly prevents overshoot: 9 towards 10 by 3 gives 10. A negative
    // maxDelta moves away instead: 5 towards 10 by -2 gives 3.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
bool Mathf::Approximately(float a, float b) {
    // The tolerance is a millionth of the larger value, so 0.001 around 1000; near zero the
    // Epsilon term takes over.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.f);
}
float Mathf::Repeat(float t, float length) {
    // floor makes negative input wrap upwards: -1 with length 5 gives -1 + 5 = 4. The clamp
    // absorbs rounding, and length must not be zero.
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}
float Mathf::PingPong(float t, float length) {
    // Rises to length and falls back: with length 3, t of 4 gives 3 - |4 - 3| = 2.
    t = Repeat(t, length * 2.f);
    return length - std::abs(t - length);
}
float Mathf::DeltaAngle(float current, float target) {
    // Picks the shorter way round: 350 to 10 gives 20, and 10 to 350 gives 340, then -20. A half
    // turn comes out as +180.
    float delta = Repeat(target - current, 360.f);
    if (delta > 180.f) delta -= 360.f;
    return delta;
}
float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
float Mathf::Sign(float value) {
    return value >= 0.f ? 1.f : -1.f;
}
float Mathf::Round(float value) {
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}
int Mathf::RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}
int Mathf::FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}
int Mathf::CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}

// ---- rotations ----

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = Normalize(axis);
    if (unit == vec3::zero) return quat::identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, unit);
}

Quaternion Euler(float x, float y, float z) {
    // z first, then x, then y, each about the fixed axes: Ry * Rx * Rz, multiplied out.
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    // Most turns are about one axis: a zero angle's sine (its signed zero) and cosine need no call.
    const float sx = hx != 0.f ? std::sin(hx) : hx, cx = hx != 0.f ? std::cos(hx) : 1.f;
    const float sy = hy != 0.f ? std::sin(hy) : hy, cy = hy != 0.f ? std::cos(hy) : 1.f;
    const float sz = hz != 0.f ? std::sin(hz) : hz, cz = hz != 0.f ? std::cos(hz) : 1.f;
    // The constructor takes w first. For y = 90 alone, w and y are both about 0.7071 and the rest
    // are 0.
    return Quaternion(cx * cy * cz + sx * sy * sz, sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz,
                      cx * cy * sz - sx * sy * cz);
}
Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

namespace {

// M = Ry * Rx * Rz: m(1,2) = -sin x, m(0,2) = sin y cos x, m(2,2) = cos y cos x,
// m(1,0) = cos x sin z, m(1,1) = cos x cos z. glm indexes [column][row].
struct EulerMatrix {
    // Members are initialised in declaration order: sinX reads m and upright reads sinX, so the
    // three must keep this order.
    glm::mat3 m;
    float sinX;
    // False within about 0.06 degrees of vertical, where cos x is so small that the usual atan2
    // arguments are mostly rounding noise.
    bool upright;  // not looking straight up or down
    explicit EulerMatrix(const Quaternion& rotation)
        : m(glm::mat3_cast(Normalized(rotation))),
          sinX(std::clamp(-m[2][1], -1.f, 1.f)),
          upright(std::abs(sinX) < 0.9999995f) {}
    // Looking straight up or down, z folds into y.
    float Yaw() const { return upright ? std::atan2(m[2][0], m[2][2]) : std::atan2(-m[0][2], m[0][0]); }
};

}  // namespace

// Gives angles for the same turn, not always the ones passed to Euler: asin keeps x within 90
// degrees of level, so Euler(100, 0, 0) reads back as about (80, 180, 180).
Vector3 EulerAngles(const Quaternion& rotation) {
    const EulerMatrix e(rotation);
    const float x = std::asin(e.sinX);
    const float y = e.Yaw();
    const float z = e.upright ? std::atan2(e.m[0][1], e.m[1][1]) : 0.f;
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

// Shares Yaw with EulerAngles, so it matches that y without the work for x and z.
float EulerYaw(const Quaternion& rotation) {
    return Wrap360(EulerMatrix(rotation).Yaw() * Mathf::Rad2Deg);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = Normalize(forward);
    if (z == vec3::zero) return quat::identity;
    Vector3 x = glm::cross(up, z);
    // A zero up vector also ends here, since its cross product is zero.
    if (SqrMagnitude(x) < 1e-12f) {
        // Forward along up: any roll will do; turn from the default forward.
        return FromToRotation(vec3::forward, z);
    }
    x = glm::normalize(x);
    // Rebuilt from z and x, so the up passed in need not be unit length or perpendicular to
    // forward.
    const Vector3 y = glm::cross(z, x);
    glm::mat3 basis;
    basis[0] = x;
    basis[1] = y;
    basis[2] = z;
    return Normalized(glm::quat_cast(basis));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalize(from);
    const Vector3 b = Normalize(to);
    if (a == vec3::zero || b == vec3::zero) return quat::identity;
    const float cosine = std::clamp(glm::dot(a, b), -1.f, 1.f);
    if (cosine > 0.999999f) return quat::identity;
    // Opposite directions have a cross product near zero and no single axis, so this makes a half
    // turn about some perpendicular.
    if (cosine < -0.999999f) return glm::angleAxis(Mathf::PI, AnyPerpendicular(a));
    return glm::angleAxis(std::acos(cosine), glm::normalize(glm::cross(a, b)));
}

Quaternion Inverse(const Quaternion& rotation) {
    return glm::inverse(rotation);
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion target = b;
    float cosine = glm::dot(a, b);
    // q and -q are the same rotation; flipping one end makes the blend take the shorter arc.
    if (cosine < 0.f) {
        target = -b;
        cosine = -cosine;
    }
    // Close rotations blend linearly, because the sine used as divisor below would approach zero.
    if (cosine > 0.9995f) return Normalized(a + (target - a) * t);
    const float angle = std::acos(std::min(cosine, 1.f));
    const float sine = std::sin(angle);
    return Normalized(a * (std::sin((1.f - t) * angle) / sine) + target * (std::sin(t * angle) / sine));
}
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion target = glm::dot(a, b) < 0.f ? -b : b;
    return Normalized(a + (target - a) * t);
}
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as equal, and acos gives half the turn, so it is doubled.
    // Turns under about 0.16 degrees return exactly 0, which RotateTowards tests before dividing.
    const float cosine = std::min(std::abs(glm::dot(Normalized(a), Normalized(b))), 1.f);
    return cosine > 1.f - 1e-6f ? 0.f : std::acos(cosine) * 2.f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 stops it at the target.
    return SlerpUnclamped(from, to, std::min(1.f, maxDegrees / angle));
}

// ---- vectors ----

float Dot(const Vector3& a, const Vector3& b) {
    return glm::dot(a, b);
}
Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}
float Magnitude(const Vector3& v) {
    return std::sqrt(glm::dot(v, v));
}
float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
float Magnitude(const Vector2& v) {
    return std::sqrt(glm::dot(v, v));
}

Vector3 Normalize(const Vector3& v) {
    const float length = Magnitude(v);
    return length > kVectorEpsilon ? v / length : vec3::zero;
}
Vector2 Normalize(const Vector2& v) {
    const float length = Magnitude(v);
    return length > kVectorEpsilon ? v / length : vec2::zero;
}

float Distance(const Vector3& a, const Vector3& b) {
    return Magnitude(a - b);
}
float Distance(const Vector2& a, const Vector2& b) {
    return Magnitude(a - b);
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.f;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.f, 1.f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lengthA = Magnitude(a);
    const float lengthB = Magnitude(b);
    if (lengthA < kVectorEpsilon || lengthB < kVectorEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 dirA = a / lengthA;
    const Vector3 dirB = b / lengthB;
    const float cosine = std::clamp(glm::dot(dirA, dirB), -1.f, 1.f);
    const float angle = std::acos(cosine);
    // Length and direction are blended separately: halfway from (2, 0, 0) to (0, 4, 0) points 45
    // degrees between them with length 3.
    const float length = lengthA + (lengthB - lengthA) * t;
    if (angle < 1e-6f) return dirA * length;
    Vector3 axis = glm::cross(dirA, dirB);
    // Opposite directions leave no usable cross product, so any perpendicular serves as the axis.
    axis = SqrMagnitude(axis) < 1e-12f ? AnyPerpendicular(dirA) : glm::normalize(axis);
    return (glm::angleAxis(angle * t, axis) * dirA) * length;
}
Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = Magnitude(delta);
    // The zero test matters for a negative maxDistance, where the first test fails and the
    // division below would be by zero.
    if (distance <= maxDistance || distance == 0.f) return target;
    return current + delta / distance * maxDistance;
}
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance) {
    const Vector2 delta = target - current;
    const float distance = Magnitude(delta);
    if (distance <= maxDistance || distance == 0.f) return target;
    return current + delta / distance * maxDistance;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float length = Magnitude(v);
    return length > maxLength ? v * (maxLength / length) : v;
}

bool ApproximatelyEqual(const Vector3& a, const Vector3& b) {
    // Compares squared lengths, so points closer than about 1e-5 count as equal.
    return SqrMagnitude(a - b) < 9.99999944e-11f;
}

Color Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace platform
