// Vectors, rotations and colours with the engine's conventions, over glm.
// Contract: left-handed axes: right = +x, up = +y, forward = +z; rotating forward by +90 degrees about up
// gives right. Angles are in degrees. Euler(x, y, z) rotates about z, then x, then y (all about the fixed
// axes); EulerAngles returns each angle in [0, 360). Pure functions: any thread, no state.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // beware: glm's constructor takes (w, x, y, z)
using Matrix4x4 = glm::mat4;

namespace vec3 {
inline constexpr Vector3 zero{0.f, 0.f, 0.f};
inline constexpr Vector3 one{1.f, 1.f, 1.f};
inline constexpr Vector3 right{1.f, 0.f, 0.f};
inline constexpr Vector3 left{-1.f, 0.f, 0.f};
inline constexpr Vector3 up{0.f, 1.f, 0.f};
inline constexpr Vector3 down{0.f, -1.f, 0.f};
inline constexpr Vector3 forward{0.f, 0.f, 1.f};
inline constexpr Vector3 back{0.f, 0.f, -1.f};
}  // namespace vec3

namespace vec2 {
inline constexpr Vector2 zero{0.f, 0.f};
inline constexpr Vector2 one{1.f, 1.f};
}  // namespace vec2

namespace quat {
inline constexpr Quaternion identity{1.f, 0.f, 0.f, 0.f};
}  // namespace quat

// An rgba colour, each channel a float in [0, 1] (not clamped).
struct Color {
    float r = 0.f, g = 0.f, b = 0.f, a = 1.f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.f) : r(red), g(green), b(blue), a(alpha) {}

    static const Color white, black, clear, red, green, blue, yellow, gray;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
};
inline constexpr Color Color::white{1.f, 1.f, 1.f, 1.f};
inline constexpr Color Color::black{0.f, 0.f, 0.f, 1.f};
inline constexpr Color Color::clear{0.f, 0.f, 0.f, 0.f};
inline constexpr Color Color::red{1.f, 0.f, 0.f, 1.f};
inline constexpr Color Color::green{0.f, 1.f, 0.f, 1.f};
inline constexpr Color Color::blue{0.f, 0.f, 1.f, 1.f};
inline constexpr Color Color::yellow{1.f, 0.92156863f, 0.015686275f, 1.f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.f};

// Scalar helpers with the engine's semantics.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.f;
    static constexpr float Rad2Deg = 180.f / PI;
    static constexpr float Epsilon = 1.401298e-45f;  // smallest positive float, as the engine defines it

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    static float Lerp(float a, float b, float t);  // t clamped to [0, 1]
    static float LerpUnclamped(float a, float b, float t);
    static float InverseLerp(float a, float b, float value);  // clamped; 0 when a == b
    static float MoveTowards(float current, float target, float maxDelta);
    static bool Approximately(float a, float b);
    static float Repeat(float t, float length);            // t wrapped into [0, length)
    static float PingPong(float t, float length);          // t bounced between 0 and length
    static float DeltaAngle(float current, float target);  // shortest difference, in (-180, 180]
    static float LerpAngle(float a, float b, float t);
    static float Sign(float value);   // 1 for zero and positive values, -1 otherwise
    static float Round(float value);  // halves go to the even neighbour
    static int RoundToInt(float value);
    static int FloorToInt(float value);
    static int CeilToInt(float value);
};

// Rotations.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
Vector3 EulerAngles(const Quaternion& rotation);
// EulerAngles(rotation).y alone, the same to the bit, for the cost of one arctangent.
float EulerYaw(const Quaternion& rotation);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible; identity for a zero
// forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec3::up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Inverse(const Quaternion& rotation);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped, shortest way
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);  // normalised, t clamped, shortest way
Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees in [0, 180]

// Matrices.
static_assert(sizeof(Matrix4x4) == 16 * sizeof(float), "a matrix is sixteen packed floats");
// a * b, the same as glm's product bit for bit (every column of the result is a[0] * b[c][0] + a[1] * b[c][1] +
// a[2] * b[c][2] + a[3] * b[c][3], added in that order), four rows at a time.
inline Matrix4x4 Multiply(const Matrix4x4& a, const Matrix4x4& b) {
#if defined(__SSE__)
    const float* left = &a[0][0];
    const float* right = &b[0][0];
    const __m128 a0 = _mm_loadu_ps(left);
    const __m128 a1 = _mm_loadu_ps(left + 4);
    const __m128 a2 = _mm_loadu_ps(left + 8);
    const __m128 a3 = _mm_loadu_ps(left + 12);
    Matrix4x4 result;
    float* out = &result[0][0];
    for (int column = 0; column < 4; ++column) {
        const float* c = right + 4 * column;
        __m128 sum = _mm_mul_ps(a0, _mm_set1_ps(c[0]));
        sum = _mm_add_ps(sum, _mm_mul_ps(a1, _mm_set1_ps(c[1])));
        sum = _mm_add_ps(sum, _mm_mul_ps(a2, _mm_set1_ps(c[2])));
        sum = _mm_add_ps(sum, _mm_mul_ps(a3, _mm_set1_ps(c[3])));
        _mm_storeu_ps(out + 4 * column, sum);
    }
    return result;
#else
    return a * b;
#endif
}

// m * v, the same as glm's bit for bit: (m[0] * v.x + m[1] * v.y) + (m[2] * v.z + m[3] * v.w).
inline Vector4 Multiply(const Matrix4x4& m, const Vector4& v) {
#if defined(__SSE__)
    const float* columns = &m[0][0];
    const __m128 low = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(columns), _mm_set1_ps(v.x)),
                                  _mm_mul_ps(_mm_loadu_ps(columns + 4), _mm_set1_ps(v.y)));
    const __m128 high = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(columns + 8), _mm_set1_ps(v.z)),
                                   _mm_mul_ps(_mm_loadu_ps(columns + 12), _mm_set1_ps(v.w)));
    Vector4 result;
    _mm_storeu_ps(&result.x, _mm_add_ps(low, high));
    return result;
#else
    return m * v;
#endif
}

// Vectors.
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
float Magnitude(const Vector2& v);
Vector3 Normalize(const Vector3& v);  // a (near) zero vector stays zero
Vector2 Normalize(const Vector2& v);
float Distance(const Vector3& a, const Vector3& b);
float Distance(const Vector2& a, const Vector2& b);
float Angle(const Vector3& from, const Vector3& to);        // degrees in [0, 180]; 0 when either is zero
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
// Spherical interpolation of two vectors: the direction turns by t of the angle between them and the
// length goes linearly from |a| to |b|.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
// The engine's vector equality: the vectors differ by less than 1e-5 in length.
bool ApproximatelyEqual(const Vector3& a, const Vector3& b);

// Colours.
Color Lerp(const Color& a, const Color& b, float t);  // t clamped

}  // namespace platform
