// Vector and rotation helpers against hand-computed values in the engine's conventions:
// left-handed, forward +z, up +y, right +x, Euler angles applied z, then x, then y.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/math/Math.h"

using namespace platform;

namespace {

// Components are compared one by one with an absolute tolerance. Angles read back in degrees use
// the wider 2e-3.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct EulerCase {
    const char* name;
    Vector3 degrees;
    Vector3 input;
    Vector3 expected;
};

class EulerOrder : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerOrder, RotatesZThenXThenY) {
    const EulerCase& c = GetParam();
    ExpectNear(Euler(c.degrees) * c.input, c.expected);
}

// The combined cases can be followed by hand. RollBeforeYaw: the roll takes right to up, and the
// yaw about y leaves up alone. PitchBeforeYaw: the pitch takes up to forward, and the yaw takes
// forward to right. RollBeforePitch: the roll takes right to up, and the pitch takes up to
// forward. The trailing notes give the result of the opposite order.
INSTANTIATE_TEST_SUITE_P(
    HandComputed, EulerOrder,
    ::testing::Values(EulerCase{"YawTurnsForwardRight", {0, 90, 0}, vec3::forward, vec3::right},
                      EulerCase{"PitchLooksDown", {90, 0, 0}, vec3::forward, vec3::down},
                      EulerCase{"RollLiftsRight", {0, 0, 90}, vec3::right, vec3::up},
                      // Order shows when two angles combine: the wrong order gives another answer.
                      EulerCase{"RollBeforeYaw", {0, 90, 90}, vec3::right, vec3::up},         // y first: -z
                      EulerCase{"PitchBeforeYaw", {90, 90, 0}, vec3::up, vec3::right},        // y first: +z
                      EulerCase{"RollBeforePitch", {90, 0, 90}, vec3::right, vec3::forward},  // x first: +y
                      EulerCase{"HalfTurn", {0, 180, 0}, {1, 2, 3}, {-1, 2, -3}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RoundTripCase {
    const char* name;
    Vector3 degrees;
    Vector3 readBack;
};

class EulerRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// The angles need not come back as they went in. They only have to be the reading in 0 to 360 that
// describes the same rotation, such as 330 for a pitch of -30.
TEST_P(EulerRoundTrip, EulerAnglesReadsBackInZeroTo360) {
    ExpectNear(EulerAngles(Euler(GetParam().degrees)), GetParam().readBack, 2e-3f);
}

// A pitch of 100 leaves forward pointing down and slightly back. Pitch 80 with yaw 180 gives the
// same forward, and roll 180 is needed as well because up has tipped over. The pitch of 350 in
// LargeAngles is -10, still short of vertical, so it reads back unchanged.
INSTANTIATE_TEST_SUITE_P(HandComputed, EulerRoundTrip,
                         ::testing::Values(RoundTripCase{"AllThree", {30, 45, 60}, {30, 45, 60}},
                                           RoundTripCase{"NegativePitchWraps", {-30, 0, 0}, {330, 0, 0}},
                                           RoundTripCase{"NegativeYawWraps", {0, -90, 0}, {0, 270, 0}},
                                           RoundTripCase{"LargeAngles", {350, 10, 200}, {350, 10, 200}},
                                           RoundTripCase{"Identity", {0, 0, 0}, {0, 0, 0}},
                                           // Beyond 90 degrees of pitch the same rotation reads another way.
                                           RoundTripCase{"PitchPastVertical", {100, 0, 0}, {80, 180, 180}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rotation, LookRotationFacesTheDirectionWithUpKept) {
    struct Case {
        Vector3 forward;
        Vector3 expectedEuler;
    };
    // The directions need not have unit length. {0, -1, 1} looks down by 45 degrees, which is a
    // positive pitch, and {-1, 0, 1} looks 45 degrees to the left, a yaw of -45 that reads as 315.
    // A roll of 0 in each case shows that up was kept.
    for (const Case& c : {Case{vec3::right, {0, 90, 0}}, Case{vec3::back, {0, 180, 0}}, Case{{0, -1, 1}, {45, 0, 0}},
                          Case{{-1, 0, 1}, {0, 315, 0}}}) {
        const Quaternion look = LookRotation(c.forward);
        ExpectNear(look * vec3::forward, Normalize(c.forward));
        ExpectNear(EulerAngles(look), c.expectedEuler, 2e-3f);
    }
}

TEST(Rotation, LookRotationDegenerateCasesStayFinite) {
    // A zero vector names no direction, and the result must still leave forward where it was.
    const Quaternion zero = LookRotation(vec3::zero);
    ExpectNear(zero * vec3::forward, vec3::forward);
    // With the direction parallel to up, their cross product is zero and gives no right axis. Only
    // the facing is checked, so the roll about it stays open.
    const Quaternion straightUp = LookRotation(vec3::up, vec3::up);
    ExpectNear(straightUp * vec3::forward, vec3::up);
}

TEST(Rotation, AngleAndSlerpOfRotations) {
    EXPECT_NEAR(Angle(quat::identity, Euler(0, 90, 0)), 90.f, 1e-3f);
    EXPECT_NEAR(Angle(Euler(0, 350, 0), Euler(0, 10, 0)), 20.f, 1e-3f);  // the short way round
    // Half of a 90 degree yaw is 45 degrees, which lies midway between forward and right.
    ExpectNear(Slerp(quat::identity, Euler(0, 90, 0), 0.5f) * vec3::forward, Normalize(Vector3{1, 0, 1}));
    ExpectNear(Slerp(quat::identity, Euler(0, 90, 0), 2.f) * vec3::forward, vec3::right);  // clamped
    ExpectNear(FromToRotation(vec3::forward, vec3::up) * vec3::forward, vec3::up);
    // Opposite directions have no single turning axis, as their cross product is zero. Whichever
    // axis is picked, forward must land on back.
    ExpectNear(FromToRotation(vec3::forward, vec3::back) * vec3::forward, vec3::back);
}

TEST(Vectors, SlerpTurnsTheDirectionAndLerpsTheLength) {
    const Vector3 a{1, 0, 0};
    const Vector3 b{0, 0, 2};
    // Halfway between lengths 1 and 2 is 1.5. At 45 degrees that length splits evenly over x and
    // z, 1.5 / sqrt(2) each.
    const float half = 1.5f / std::sqrt(2.f);
    ExpectNear(Slerp(a, b, 0.5f), {half, 0, half});
    ExpectNear(Slerp(a, b, 0.f), a);
    ExpectNear(Slerp(a, b, 1.f), b);
    ExpectNear(Slerp(a, b, 3.f), b);                    // clamped
    ExpectNear(SlerpUnclamped(a, b, 2.f), {-3, 0, 0});  // 180 degrees on, length 1 + 2 * (2 - 1)
    ExpectNear(Slerp(vec3::zero, b, 0.5f), {0, 0, 1});  // a zero vector falls back to Lerp
}

TEST(Vectors, LerpAngleDistanceMoveTowardsNormalize) {
    ExpectNear(Lerp(vec3::zero, {10, 0, 0}, 1.5f), {10, 0, 0});
    ExpectNear(LerpUnclamped(vec3::zero, {10, 0, 0}, 1.5f), {15, 0, 0});
    EXPECT_FLOAT_EQ(Angle(vec3::right, vec3::up), 90.f);
    EXPECT_FLOAT_EQ(Angle(vec3::right, vec3::left), 180.f);
    // An angle to a zero vector is undefined, since the formula divides by the lengths. The helper
    // has to answer 0 and not NaN.
    EXPECT_FLOAT_EQ(Angle(vec3::zero, vec3::up), 0.f);
    EXPECT_FLOAT_EQ(Distance({1, 2, 3}, {4, 6, 3}), 5.f);
    ExpectNear(MoveTowards(vec3::zero, {10, 0, 0}, 3.f), {3, 0, 0});
    // A step longer than the distance left stops on the target and does not overshoot.
    ExpectNear(MoveTowards(vec3::zero, {10, 0, 0}, 30.f), {10, 0, 0});
    ExpectNear(Normalize(Vector3{3, 0, 4}), {0.6f, 0, 0.8f});
    ExpectNear(Normalize(vec3::zero), vec3::zero);
    // A vector this short counts as zero. Scaling it up to length 1 would turn rounding noise into
    // a direction.
    ExpectNear(Normalize(Vector3{1e-7f, 0, 0}), vec3::zero);
    // The two checks bracket the tolerance: a difference of about 1e-6 in one component passes and
    // 1e-4 does not.
    EXPECT_TRUE(ApproximatelyEqual({1, 1, 1}, {1, 1, 1.000001f}));
    EXPECT_FALSE(ApproximatelyEqual({1, 1, 1}, {1, 1, 1.0001f}));
    EXPECT_EQ(Cross(vec3::up, vec3::forward), vec3::right);  // right = up x forward
}

TEST(Mathf, ScalarHelpers) {
    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    // Rows worth working through: Repeat(-1, 3) adds one whole length and gives 2, where a plain
    // remainder would give -1. PingPong(4, 3) turns back at 3 and gives 2, and 7 is one full lap
    // of 6 plus 1. LerpAngle goes 350 + 0.5 * 20 = 360 and is not wrapped to 0. A half turn is
    // +180, not -180. Equal ends in InverseLerp would otherwise divide by zero.
    const Case cases[] = {
        {"Clamp", Mathf::Clamp(5.f, 0.f, 3.f), 3.f},
        {"Clamp01 high", Mathf::Clamp01(2.f), 1.f},
        {"Clamp01 low", Mathf::Clamp01(-1.f), 0.f},
        {"Lerp clamps t", Mathf::Lerp(0.f, 10.f, 2.f), 10.f},
        {"LerpUnclamped", Mathf::LerpUnclamped(0.f, 10.f, 2.f), 20.f},
        {"InverseLerp", Mathf::InverseLerp(10.f, 20.f, 15.f), 0.5f},
        {"InverseLerp equal ends", Mathf::InverseLerp(5.f, 5.f, 5.f), 0.f},
        {"MoveTowards", Mathf::MoveTowards(0.f, 10.f, 3.f), 3.f},
        {"MoveTowards arrives", Mathf::MoveTowards(9.f, 10.f, 3.f), 10.f},
        {"MoveTowards down", Mathf::MoveTowards(10.f, 0.f, 4.f), 6.f},
        {"Repeat", Mathf::Repeat(7.f, 3.f), 1.f},
        {"Repeat negative", Mathf::Repeat(-1.f, 3.f), 2.f},
        {"PingPong rising", Mathf::PingPong(2.f, 3.f), 2.f},
        {"PingPong falling", Mathf::PingPong(4.f, 3.f), 2.f},
        {"PingPong second lap", Mathf::PingPong(7.f, 3.f), 1.f},
        {"DeltaAngle across zero", Mathf::DeltaAngle(350.f, 10.f), 20.f},
        {"DeltaAngle backwards", Mathf::DeltaAngle(10.f, 350.f), -20.f},
        {"DeltaAngle half turn", Mathf::DeltaAngle(0.f, 180.f), 180.f},
        {"LerpAngle short way", Mathf::LerpAngle(350.f, 10.f, 0.5f), 360.f},
        {"Sign of zero", Mathf::Sign(0.f), 1.f},
        {"RoundToInt half to even", static_cast<float>(Mathf::RoundToInt(2.5f)), 2.f},
        {"RoundToInt half to even up", static_cast<float>(Mathf::RoundToInt(3.5f)), 4.f},
        {"FloorToInt negative", static_cast<float>(Mathf::FloorToInt(-0.5f)), -1.f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.actual, c.expected) << c.what;
    // In float, 1 + 1e-7 rounds to the next value after 1, so the two arguments really differ by
    // one step.
    EXPECT_TRUE(Mathf::Approximately(1.f, 1.f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.f, 1.001f));
}

// The world matrices of the scene are built with Multiply: it must give glm's product bit for bit (a NaN
// only as a NaN), signed zeros, infinities and tiny values included, or play would change.
TEST(Matrices, MultiplyIsGlmsProductBitForBit) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // The smallest subnormal float shows up any path that flushes tiny values to zero.
    constexpr float tiny = std::numeric_limits<float>::denorm_min();
    // The hand-written entries are picked for what their products do: 1e30 times 1e38 overflows to
    // infinity, infinity times 0 gives NaN, and the mixed signs of zero decide the sign of a zero
    // sum.
    std::vector<Matrix4x4> matrices = {
        Matrix4x4(1.f),
        glm::mat4_cast(Euler(30.f, 45.f, 60.f)),
        Matrix4x4(0.f),
        Matrix4x4(-0.f, 0.f, -0.f, 0.f, 1.f, -1.f, 0.f, -0.f, -0.f, -0.f, 2.f, 0.f, 0.f, -0.f, 0.f, 1.f),
        Matrix4x4(1e30f, -1e30f, 3.f, 0.f, 1e-30f, tiny, -tiny, 0.f, 7.f, 1e38f, -1e38f, 0.f, 5.f, -5.f, 0.f, 1.f),
        Matrix4x4(inf, 0.f, 1.f, 0.f, 0.f, -inf, 0.f, 0.f, 1.f, 2.f, nan, 0.f, 10.f, 0.f, -0.f, 1.f),
    };
    // The fixed seed makes a failing pair of indices point to the same matrices on the next run.
    std::mt19937 draw(15);
    std::uniform_real_distribution<float> value(-100.f, 100.f);
    for (int extra = 0; extra < 20; ++extra) {
        Matrix4x4 m;
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row) m[column][row] = value(draw);
        matrices.push_back(m);
    }
    // Comparing with == would be wrong in both directions here: it takes -0 and 0 as equal, and it
    // never accepts a NaN. The bits are compared instead, and for an expected NaN any NaN will do,
    // since its sign and payload may differ.
    const auto expectSame = [](float expected, float actual) {
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(actual));
        } else {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected));
        }
    };
    // The 6 fixed and 20 drawn matrices are multiplied in both orders and with themselves, 26 * 26
    // = 676 products.
    for (std::size_t i = 0; i < matrices.size(); ++i) {
        for (std::size_t j = 0; j < matrices.size(); ++j) {
            // The operator is glm's own and serves as the reference. Replacing it with Multiply
            // would compare the function with itself.
            const Matrix4x4 expected = matrices[i] * matrices[j];
            const Matrix4x4 actual = Multiply(matrices[i], matrices[j]);
            for (int column = 0; column < 4; ++column) {
                for (int row = 0; row < 4; ++row) {
                    // The trace adds the pair and the element to a failure raised inside
                    // expectSame, which sees only two floats.
                    SCOPED_TRACE(testing::Message()
                                 << "matrices " << i << " x " << j << ", [" << column << "][" << row << "]");
                    expectSame(expected[column][row], actual[column][row]);
                }
            }
            // The columns of the other matrix serve as vectors: points, directions, zeros and the odd values.
            for (int column = 0; column < 4; ++column) {
                const Vector4 v = matrices[j][column];
                const Vector4 expectedPoint = matrices[i] * v;
                const Vector4 actualPoint = Multiply(matrices[i], v);
                for (int row = 0; row < 4; ++row) {
                    SCOPED_TRACE(testing::Message()
                                 << "matrix " << i << " x column " << column << " of " << j << ", row " << row);
                    expectSame(expectedPoint[row], actualPoint[row]);
                }
            }
        }
    }
}

TEST(Colors, LerpAndConstants) {
    const Color mid = Lerp(Color::black, Color::white, 0.5f);
    EXPECT_EQ(mid, (Color{0.5f, 0.5f, 0.5f, 1.f}));
    // A factor of 2 is clamped to 1. Without the clamp, alpha and red would both go past 1.
    EXPECT_EQ(Lerp(Color::clear, Color::red, 2.f), Color::red);
    // The constructor with three values makes an opaque colour.
    EXPECT_FLOAT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.f);
}

}  // namespace

// EulerYaw has to agree with the y of EulerAngles in every bit, so a change to the formula or the
// near-vertical case of one must be made in the other too.
TEST(Rotation, EulerYawIsTheYawOfEulerAnglesToTheBit) {
    std::vector<Quaternion> rotations;
    // At a pitch of 90 degrees yaw and roll turn about the same line, so they cannot be told
    // apart. The last three entries sit on that case and just beside it.
    for (const Vector3& d : {Vector3{0, 0, 0}, Vector3{0, 90, 0}, Vector3{0, -90, 0}, Vector3{30, 45, 60},
                             Vector3{-20, 170, 5}, Vector3{100, 0, 0}, Vector3{350, 10, 200},
                             // Straight up or down, and nearly: the roll folds into the yaw.
                             Vector3{90, 30, 20}, Vector3{-90, 30, 20}, Vector3{89.99f, 30, 20}}) {
        rotations.push_back(Euler(d));
    }
    // The length is sqrt(5), so both functions must treat an unnormalised input in the same way.
    rotations.push_back(Quaternion{2.f, 0.f, 1.f, 0.f});  // not of unit length
    rotations.push_back(LookRotation({0.3f, -0.5f, -1.f}));
    for (const Quaternion& q : rotations) {
        const float yaw = EulerYaw(q);
        const float expected = EulerAngles(q).y;
        // Comparing the bits also tells -0 from 0, which a float comparison would let through.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(yaw), std::bit_cast<std::uint32_t>(expected))
            << q.w << " " << q.x << " " << q.y << " " << q.z << ": " << yaw << " vs " << expected;
    }
}
