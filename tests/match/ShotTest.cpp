/*
 * Follows a shot from the choice of its id through angle, launch and landing, and also covers the
 * fielder scan and the robot's batting choice. The tests write the inputs into the shared Inst
 * objects, force or repeat the random draws, call one stage directly and read the result from the
 * same objects. GetShot yields the id, ConfigureShot adds the angle and the relay to the other
 * player, HitShot and Launch set the ball moving, and TargetRegion supplies the aim. Since the
 * stages share state, each case resets the fields it depends on before its call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "match/MatchScene.h"
#include "match/engine/Ball.h"
#include "match/engine/BallPointer.h"
#include "match/engine/GamePlay.h"
#include "match/engine/PitchMark.h"
#include "match/engine/StrockSeletion.h"
#include "match/engine/TargetRegion.h"
#include "match/players/BatsMan.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/InteractiveHelp.h"
#include "platform/physics/Physics.h"

using namespace Halvex::Cricket::Engine;
using match_test::MatchScene;
using platform::Vector3;

namespace {

// Puts the pitch mark at (markX, markZ) and the swing target at x swingX, draws the shot with the cell
// entry `pick`.
int DrawShot(MatchScene& scene, ShotRegionType region, ShotType type, float markX, float markZ, float swingX,
             int pick) {
    GamePlay& play = *GamePlay::Inst;
    play.regiontyp = region;
    play.shotTyp = type;
    // Both x values are set because the length of the ball decides which one gives the line: the
    // mark for a full ball, the swing target otherwise.
    PitchMark::Inst->transform()->SetPosition({markX, 0.08f, markZ});
    const Vector3 swing = play.swingTarget->position();
    play.swingTarget->SetPosition({swingX, swing.y, swing.z});
    // The flag outlives a draw, so it is cleared here; if it is true afterwards, this draw set it.
    StrockSeletion::Inst->isDummyShot = false;
    // The forced number is the position within the cell, not the shot id.
    scene.random().ForceInts({pick});
    return play.GetShot();
}

}  // namespace

// The striker stands at z -20: a mark within 5 m of him is full (length 0, line at the mark), within 8 m a
// good length (1), further a short ball (2), both with the line at the swing target.
TEST(ShotLookup, ByRegionTypeLineAndLength) {
    MatchScene scene;
    struct Case {
        ShotRegionType region;
        ShotType type;
        float markX, markZ, swingX;
        int pick;
        int id;
        bool dummy;
    };
    const Case cases[] = {
        // TopRight Loft, line 0 (beyond 1.5), full: {12, 20, 21, 17, 47}.
        {ShotRegionType::TopRight, ShotType::Loft, 1.6f, -16.f, 0.f, 2, 21, false},
        // Line value exactly 1.5 is line 1; good length: {2, 48, 49, 50, 62}.
        {ShotRegionType::TopRight, ShotType::Loft, 0.f, -13.f, 1.5f, 4, 62, false},
        // Right Stroke, line 2, short: {49, 2}.
        {ShotRegionType::Right, ShotType::Stroke, 0.f, -10.f, 0.f, 1, 2, false},
        // Line value -1 falls back to line 0: Left Loft line 0 short {23, 59, 63, 64}.
        {ShotRegionType::Left, ShotType::Loft, 0.f, -10.f, -1.f, 3, 64, false},
        // Line 3 (-0.9): TopLeft Stroke line 3 good length holds only 0, substituted by "6131".
        {ShotRegionType::TopLeft, ShotType::Stroke, 0.f, -13.f, -0.9f, 0, 51, true},
        // Bottom Loft line 2 good length: 0 substituted by "3021".
        {ShotRegionType::Bottom, ShotType::Loft, 0.f, -13.f, 0.f, 0, 15, true},
        // Bottom Loft line 3 full: 0 without a substitute stays 0.
        {ShotRegionType::Bottom, ShotType::Loft, -0.7f, -16.f, 0.f, 0, 0, true},
        // Bottom Stroke line 0 full {0, 61}: a drawn 0 gives "3100".
        {ShotRegionType::Bottom, ShotType::Stroke, 2.f, -16.f, 0.f, 0, 8, true},
        // BottomRight Stroke line 2 short: -2 straight from the table, not a dummy.
        {ShotRegionType::BottomRight, ShotType::Stroke, 0.f, -10.f, 0.f, 0, -2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrawShot(scene, c.region, c.type, c.markX, c.markZ, c.swingX, c.pick), c.id)
            << static_cast<int>(c.region) << " " << static_cast<int>(c.type) << " " << c.markZ;
        EXPECT_EQ(StrockSeletion::Inst->isDummyShot, c.dummy) << static_cast<int>(c.region);
    }
}

TEST(ShotLookup, FootworkMakesEveryBallFull) {
    MatchScene scene;
    scene.inning().FootWorkID = 1;
    // Short ball, line 2 at the swing target would be {49, 2}; with footwork it is full: line by the mark.
    EXPECT_EQ(DrawShot(scene, ShotRegionType::Right, ShotType::Stroke, 0.f, -10.f, 0.f, 0), 30);
}

// Both indexes miss the table, one through the region and one through the type; the result must be
// 0 and not a read through a null cell.
TEST(ShotLookup, ARegionOutsideTheTableGivesNoShot) {
    MatchScene scene;
    EXPECT_EQ(DrawShot(scene, static_cast<ShotRegionType>(-1), ShotType::Loft, 0.f, -10.f, 0.f, 0), 0);
    EXPECT_EQ(DrawShot(scene, ShotRegionType::Left, ShotType::Defensive, 0.f, -10.f, 0.f, 0), 0);
}

// In training the ball count of InteractiveHelp settles the id, so neither a region nor a forced
// draw is set up here.
TEST(ShotLookup, NetPracticePlaysElevenThenThirteen) {
    MatchScene scene({.mode = GameMode::Training});
    InteractiveHelp::Inst->balls = 1;
    EXPECT_EQ(GamePlay::Inst->GetShot(), 11);
    InteractiveHelp::Inst->balls = 2;
    EXPECT_EQ(GamePlay::Inst->GetShot(), 13);
}

TEST(ShotConfiguration, AnglesByTypeAndPitchAndTheDummyFlagClearedFirst) {
    MatchScene scene;
    GamePlay& play = *GamePlay::Inst;
    StrockSeletion& stroke = *StrockSeletion::Inst;
    struct Case {
        ShotType type;
        float markZ;
        int low, high;
    };
    // The bands are half-open, low included and high excluded. A Stroke to a mark at z -15.5, 4.5
    // m from the striker, gets 8 or 9 degrees, while z -15 already falls in the band from 10 to
    // 15.
    const Case cases[] = {{ShotType::Stroke, -15.5f, 8, 10},
                          {ShotType::Stroke, -15.f, 10, 15},
                          {ShotType::Stroke, -5.f, 12, 16},
                          {ShotType::Loft, -10.f, 25, 45}};
    for (const Case& c : cases) {
        // The angle is random within its band, so twenty draws are taken to give a wrong bound a
        // chance to show.
        for (int draw = 0; draw < 20; ++draw) {
            play.shotTyp = c.type;
            PitchMark::Inst->transform()->SetPosition({0.f, 0.08f, c.markZ});
            // Set to true on purpose: finding it false afterwards shows that ConfigureShot cleared
            // it and that the draw did not raise it again.
            stroke.isDummyShot = true;
            play.regiontyp = ShotRegionType::TopRight;
            stroke.ConfigureShot();
            EXPECT_GE(stroke.ShotAngle, c.low);
            EXPECT_LT(stroke.ShotAngle, c.high);
            EXPECT_FALSE(stroke.isDummyShot);
            EXPECT_GT(BatsMan::Inst->ShotID, 0);
        }
    }
}

// The relay needs three things together: online mode, the user batting and a human opponent. The
// later setups each take away one of the last two and must send nothing.
TEST(ShotConfiguration, RelayedOnlyWhenTheUserBatsAgainstAHuman) {
    {
        MatchScene scene({.mode = GameMode::Online, .myBatting = true, .playingRobot = false});
        StrockSeletion::Inst->ConfigureShot();
        ASSERT_EQ(scene.Relays("ShotConfig").size(), 1u);
        const platform::Json relay = scene.Relays("ShotConfig")[0];
        // Only the presence of the keys is checked, so renaming one fails here while a changed
        // value does not.
        for (const char* key : {"reg", "st", "a", "id", "dx", "sId", "isDumy", "cId", "ID", "gt"}) {
            EXPECT_TRUE(relay.contains(key)) << key;
        }
    }
    for (const match_test::Setup setup :
         {match_test::Setup{.mode = GameMode::Online, .myBatting = true},
          match_test::Setup{.mode = GameMode::Online, .myBatting = false, .playingRobot = false}}) {
        MatchScene scene(setup);
        StrockSeletion::Inst->ConfigureShot();
        EXPECT_TRUE(scene.Relays("ShotConfig").empty());
    }
}

TEST(ShotLaunch, LoftedBallLandsOnItsLandingTarget) {
    MatchScene scene;
    GamePlay& play = *GamePlay::Inst;
    TargetRegion& region = *TargetRegion::Inst;
    StrockSeletion& stroke = *StrockSeletion::Inst;
    struct Case {
        float yaw, landing, angle;
    };
    // Straight ahead, 60 degrees to one side and, as 300 is -60, the same to the other, each with
    // its own distance and launch angle.
    for (const Case c : {Case{0.f, 60.f, 30.f}, Case{60.f, 90.f, 35.f}, Case{300.f, 125.f, 25.f}}) {
        scene.PlaceBall({0.f, 1.2f, -19.f});
        region.SetScannerYaw(c.yaw);
        region.landingDistZ = c.landing;
        play.shotTyp = ShotType::Loft;
        stroke.ShotAngle = c.angle;
        // One frame passes between setting the yaw and distance and the hit. The aim is read after
        // HitShot, so the landing is compared with the target the shot was played at.
        scene.Step();
        stroke.HitShot();
        const Vector3 aim = region.LandingTarget->position();
        Ball& ball = *Ball::Inst;
        ball.isGrounded = false;
        // The camera step clears the grounded flag 0.2 s after the launch.
        scene.Step(15);
        ASSERT_TRUE(scene.RunUntil([&] { return ball.isGrounded; }, 10.0)) << c.yaw;
        const Vector3 landed = ball.transform()->position();
        // Heights are zeroed, leaving the horizontal miss. It may be 2 % of the distance plus 1 m:
        // 2.2 m for the 60 m shot and 3.5 m for the 125 m one.
        EXPECT_LT(platform::Distance({landed.x, 0.f, landed.z}, {aim.x, 0.f, aim.z}), 0.02f * c.landing + 1.f)
            << c.yaw << " landed at " << landed.x << "," << landed.z << " aimed " << aim.x << "," << aim.z;
        // Closes this ball before the loop places the next one.
        GamePlay::Inst->ballState = BallState::Dead;
    }
}

TEST(ShotLaunch, StrokeFliesAtFourFifthsAndALegByeAtSixTenths) {
    MatchScene scene;
    GamePlay& play = *GamePlay::Inst;
    Ball& ball = *Ball::Inst;
    const Vector3 target{20.f, 0.f, 10.f};
    struct Case {
        ShotType type;
        bool legBye;
        float scale;
    };
    // Keeps the plain loft's velocity as the yardstick, so that case has to come first. The two
    // factors multiply: a leg-bye stroke flies at 0.8 x 0.6 = 0.48 of it.
    Vector3 loft(0.f);
    for (const Case c : {Case{ShotType::Loft, false, 1.f}, Case{ShotType::Stroke, false, 0.8f},
                         Case{ShotType::Loft, true, 0.6f}, Case{ShotType::Stroke, true, 0.48f}}) {
        // The ball is stopped and put back before each launch, because the speed depends on the
        // distance from where it lies.
        ball.SetPhysics(false);
        ball.transform()->SetPosition({0.f, 1.f, -19.f});
        play.shotTyp = c.type;
        play.Launch(target, 20.f, c.legBye);
        if (c.scale == 1.f) loft = ball.body->velocity();
        EXPECT_NEAR(platform::Magnitude(ball.body->velocity()), c.scale * platform::Magnitude(loft), 1e-3f);
    }
    const float d = platform::Distance({0.f, 1.f, -19.f}, target);
    // The loft speed is the range formula v = sqrt(d g / sin 2a) with a = 20 degrees. Here d is
    // the straight distance including the 1 m of height, about 35.2 m, which gives roughly 23.2
    // m/s.
    EXPECT_NEAR(platform::Magnitude(loft), std::sqrt(d * 9.81f / std::sin(40.f * 3.14159265f / 180.f)), 1e-3f);
}

// At angle 0 the sine in the speed formula is 0 and the speed has no finite value. Launch must
// then leave the body frozen and at rest, not hand an infinite velocity to the physics.
TEST(ShotLaunch, ALaunchAngleWithoutAFiniteSpeedLeavesTheBallAsItWas) {
    MatchScene scene;
    Ball& ball = *Ball::Inst;
    ball.SetPhysics(false);
    GamePlay::Inst->Launch({20.f, 0.f, 10.f}, 0.f, false);
    EXPECT_EQ(ball.body->constraints(), platform::RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(ball.body->velocity(), Vector3(0.f));
}

TEST(FielderScan, SweepsNineFramesToStraightAheadAndRests) {
    MatchScene scene;
    GamePlay& play = *GamePlay::Inst;
    play.StartCoroutine(play.ScaneFielderInSelectedArea());
    platform::GameObject& first = *play.fielderScaner[0];
    // No frame has run yet: the scanner is switched on as soon as the coroutine starts, before its
    // first wait.
    EXPECT_TRUE(first.activeSelf());
    int frames = 0;
    // The cap of 50 frames makes a sweep that never ends fail the count below and not hang the
    // test.
    while (first.activeSelf() && frames < 50) {
        scene.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 9);
    EXPECT_NEAR(first.transform()->localEulerAngles().y, 36.f, 1e-3f);
    // 324 is -36 degrees, so the second scanner rests as the mirror image of the first.
    EXPECT_NEAR(play.fielderScaner[1]->transform()->localEulerAngles().y, 324.f, 1e-3f);
}

TEST(LandingTarget, DistanceByShotAndTimingAndSixDistance) {
    MatchScene scene;
    GamePlay& play = *GamePlay::Inst;
    TargetRegion& region = *TargetRegion::Inst;
    struct Case {
        ShotType type;
        BatsmanHitSelType timing;
        int low, high;
    };
    // High is excluded again, and the distances are whole numbers: a perfect loft lands between
    // 120 and 134.
    const Case cases[] = {
        {ShotType::Loft, BatsmanHitSelType::Perfect, 120, 135}, {ShotType::Stroke, BatsmanHitSelType::Perfect, 45, 60},
        {ShotType::Loft, BatsmanHitSelType::EGood, 35, 70},     {ShotType::Stroke, BatsmanHitSelType::EGood, 35, 45},
        {ShotType::Loft, BatsmanHitSelType::LGood, 75, 95},     {ShotType::Stroke, BatsmanHitSelType::LGood, 35, 45},
        {ShotType::Loft, BatsmanHitSelType::Early, 25, 45},     {ShotType::Stroke, BatsmanHitSelType::Late, 20, 35},
    };
    for (const Case& c : cases) {
        play.shotTyp = c.type;
        play.ShotTimimgTyp = c.timing;
        for (int draw = 0; draw < 30; ++draw) {
            region.SetLandingTargetDist();
            EXPECT_GE(region.landingDistZ, c.low);
            EXPECT_LT(region.landingDistZ, c.high);
            EXPECT_EQ(region.landingDistZ, std::floor(region.landingDistZ));
        }
    }
    region.SetScannerYaw(0.f);
    // SetLandingTarget is called on its own here, so the direction is copied by hand from the
    // freshly turned scanner.
    region.shotDirection = region.fieldScaner->forward();
    region.landingDistZ = 125.f;
    region.SetLandingTarget();
    // The target's distance is measured from the world origin, not from the striker.
    EXPECT_NEAR(platform::Magnitude(region.LandingTarget->position()), 125.f, 1e-3f);
    EXPECT_FLOAT_EQ(scene.gs().SixDist, 100.f);
}

TEST(RobotBatting, ShotTypeAndTimingByItsThresholds) {
    MatchScene scene({.myBatting = false});
    auto& chances = scene.gs().robotProbInfo->battingProb;
    // One number is held against these limits, and it has to be greater to pass. Above 50 is a
    // Loft, otherwise a Stroke. For the timing, above 80 is Perfect, then above 60 LGood, above 20
    // EGood, above 10 Late and the rest Early, so 80 itself is only LGood and 10 is Early.
    chances = {.Early = 0, .EGood = 20, .Perfect = 80, .LGood = 60, .Late = 10, .Loft = 50, .Stroke = 0};
    struct Case {
        int a;
        ShotType type;
        BatsmanHitSelType timing;
    };
    const Case cases[] = {
        {99, ShotType::Loft, BatsmanHitSelType::Perfect}, {80, ShotType::Loft, BatsmanHitSelType::LGood},
        {50, ShotType::Stroke, BatsmanHitSelType::EGood}, {20, ShotType::Stroke, BatsmanHitSelType::Late},
        {10, ShotType::Stroke, BatsmanHitSelType::Early}, {51, ShotType::Loft, BatsmanHitSelType::EGood}};
    for (const Case& c : cases) {
        scene.random().ForceInts({c.a});
        // The results are read before any frame runs, so the routine has to set type and timing
        // ahead of its first wait. The steps at the end of the loop let it go on before the next
        // case.
        TargetRegion::Inst->StartCoroutine(TargetRegion::Inst->CalculateRobotBattingConfig());
        EXPECT_EQ(GamePlay::Inst->shotTyp, c.type) << c.a;
        EXPECT_EQ(GamePlay::Inst->ShotTimimgTyp, c.timing) << c.a;
        scene.Step(12);
    }
}
