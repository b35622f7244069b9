/*
 * Checks where InterceptionPoint sends a fielder for a given shot, as a pure calculation with no
 * match scene behind it. Straight builds a shot along the z axis, With adds the catch, width, ring
 * and bye settings, and a table pairs each mix with the distance expected down that axis. A second
 * test turns the shot diagonally, to show that the marker keeps to the shot's line whatever the
 * fielder's place.
 */
#include <gtest/gtest.h>

#include "match/players/InterceptionPoint.h"

using platform::Vector3;

namespace {

// A shot straight down the ground along +z with the boundary point at z 80.
InterceptionInputs Straight(Vector3 fielder, Vector3 landing) {
    InterceptionInputs in;
    in.fielder = fielder;
    in.landing = landing;
    in.boundary = {0.f, 0.f, 80.f};
    in.shotDirection = {0.f, 0.f, 1.f};
    return in;
}

struct Case {
    const char* what;
    InterceptionInputs in;
    // One number is enough because the shot runs along x 0, so a right answer differs between rows
    // only in z.
    float expectedZ;
};

InterceptionInputs With(InterceptionInputs in, bool lofted, int catchId, float sideways = 0.f, bool inner = false,
                        bool extra = false) {
    in.lofted = lofted;
    in.catchId = catchId;
    in.sideways = sideways;
    in.inInnerCircle = inner;
    in.extraRun = extra;
    return in;
}

}  // namespace

TEST(InterceptionPoint, TheFirstRuleThatAppliesPlacesTheMarkerOnTheShotsLine) {
    // Depths are distances from the origin, not z. The fielder at (10, 0, 55) is 55.9017 m deep,
    // so his marker is 80 - 0.7 * 24.0983, about 63.13. The fielder at (30, 0, 40) is exactly 50 m
    // deep, level with a landing at z 50. Rows with catch 0 or 1 mostly come out 2 m shorter, as
    // 62.5 becomes 60.5.
    const Case cases[] = {
        {"ball lands in front of him, close: where it lands", With(Straight({0, 0, 60}, {0, 0, 45}), false, 5), 45.f},
        {"a lofted high catch is waited for 2 m in front", With(Straight({0, 0, 60}, {0, 0, 45}), true, 1), 43.f},
        {"far from where it lands: half way in from the rope", With(Straight({20, 0, 70}, {0, 0, 45}), false, 5),
         62.5f},
        {"the same with the highest catch", With(Straight({20, 0, 70}, {0, 0, 45}), false, 0), 60.5f},
        {"inner ring, short ball: where it lands", With(Straight({0, 0, 50}, {0, 0, 30}), true, 0, 0.f, true), 30.f},
        {"a landing 40 m out is not short", With(Straight({0, 0, 50}, {0, 0, 40}), false, 5, 12.f, true), 59.f},
        {"a bye runs on 5 m past its landing", With(Straight({0, 0, 60}, {0, 0, 30}), false, 5, 0.f, true, true), 35.f},
        {"close but wide of him: in from the rope by his depth",
         With(Straight({10, 0, 55}, {0, 0, 45}), false, 5, 10.f), 80.f - 0.7f * (80.f - 55.9017f)},
        {"a deep fielder far from the landing: a fifth in", With(Straight({0, 0, 75}, {0, 0, 40}), false, 5), 72.f},
        {"just inside 75 m: half way in", With(Straight({0, 0, 74.9f}, {0, 0, 40}), false, 5), 60.f},
        {"landing beyond him, ground stroke, close: 0.8 of his depth in",
         With(Straight({0, 0, 50}, {0, 0, 60}), false, 5), 40.f},
        {"landing beyond him, close and wide: 0.7 of his depth in",
         With(Straight({0, 0, 50}, {0, 0, 60}), false, 5, -12.f), 45.f},
        {"landing beyond him and far, wide: 0.4 of his depth in",
         With(Straight({30, 0, 30}, {0, 0, 70}), false, 5, 12.f), 80.f - 0.4f * 42.4264f},
        {"landing beyond him and far, in line: where it lands", With(Straight({30, 0, 30}, {0, 0, 70}), false, 5),
         70.f},
        {"as deep as the landing: a lofted ball is taken where it lands",
         With(Straight({30, 0, 40}, {0, 0, 50}), true, 5), 50.f},
        {"as deep as the landing, high catch", With(Straight({30, 0, 40}, {0, 0, 50}), true, 1), 48.f},
    };
    for (const Case& c : cases) {
        const Vector3 p = InterceptionPoint(c.in);
        EXPECT_NEAR(p.x, 0.f, 1e-4f) << c.what;
        EXPECT_NEAR(p.y, 0.f, 1e-4f) << c.what;
        EXPECT_NEAR(p.z, c.expectedZ, 1e-3f) << c.what;
    }
}

TEST(InterceptionPoint, EveryPointLiesOnTheLineThroughTheBoundaryPointAlongTheShot) {
    InterceptionInputs in;
    in.shotDirection = platform::Normalize(Vector3{1.f, 0.f, 1.f});
    in.boundary = in.shotDirection * 90.f;
    in.landing = in.shotDirection * 50.f;
    // These fielders stand about 32, 61, 85 and 73 m deep, so the landing at 50 m falls both
    // beyond and in front of them.
    for (const Vector3 fielder : {Vector3{30, 0, 10}, Vector3{10, 0, 60}, Vector3{60, 0, 60}, Vector3{-20, 0, 70}}) {
        for (const bool lofted : {false, true}) {
            in.fielder = fielder;
            in.lofted = lofted;
            const Vector3 p = InterceptionPoint(in);
            // Taking away the part of p along the shot leaves its sideways error, which works
            // because this line passes through the origin.
            const Vector3 off = p - in.shotDirection * platform::Dot(p, in.shotDirection);
            EXPECT_LT(platform::Magnitude(off), 1e-3f);
        }
    }
}
