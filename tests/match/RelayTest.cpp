/*
 * Checks what two clients tell each other about a stroke, how the state of a ball is cleared, and
 * when a batsman can be bowled. On the receiving side a message is first checked and stored, and
 * the stroke is replayed later, when HitShot runs at the bat's contact. A message with a bad value
 * must leave the state as it was. The reset runs as a coroutine, so its tests let the scene's time
 * pass before they look at the flags, the report and the ground camera.
 */
#include <gtest/gtest.h>

#include "match/MatchScene.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/StrockSeletion.h"
#include "match/engine/TargetRegion.h"
#include "match/players/BatsMan.h"
#include "match/ui/BattingController.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/ScoreBoard.h"

using namespace Halvex::Cricket::Engine;
using match_test::MatchScene;
using platform::Json;
using platform::Vector3;

namespace {

// The client under test is the fielding one, which takes the stroke from the human opponent's
// messages.
match_test::Setup FieldingAgainstAHuman() {
    return {.mode = GameMode::Online, .myBatting = false, .playingRobot = false};
}

// The stroke type and the angle differ from the Loft and 5 that a fresh scene holds, so the tests
// can tell whether the message was applied.
Json GoodShotConfig() {
    return {{"ev", "ShotConfig"}, {"reg", 45.f}, {"st", 1},         {"a", 12.f}, {"id", 0},
            {"dx", 3.f},          {"sId", 21},   {"isDumy", false}, {"cId", 3}};
}

// The message carries the whole launch: the ball's place in bX to bZ, its velocity in vX to vZ and
// the batsman's x in btX. The fielding client therefore replays the hit without working it out
// again.
Json GoodHitShot() {
    return {{"ev", "HitShot"}, {"st", 0},     {"a", 30.f},   {"sId", 12},   {"cId", 2},   {"reg", 90.f},
            {"dirX", 1.f},     {"dirY", 0.f}, {"dirZ", 0.f}, {"ltZ", 80.f}, {"vX", 20.f}, {"vY", 12.f},
            {"vZ", 1.f},       {"bX", 0.5f},  {"bY", 1.f},   {"bZ", -19.f}, {"btX", 0.4f}};
}

}  // namespace

TEST(ShotRelay, ReceivedConfigurationIsApplied) {
    MatchScene scene(FieldingAgainstAHuman());
    StrockSeletion::Inst->ReceiveShotConfig(GoodShotConfig());
    EXPECT_EQ(GamePlay::Inst->shotTyp, ShotType::Stroke);
    EXPECT_FLOAT_EQ(StrockSeletion::Inst->ShotAngle, 12.f);
    EXPECT_EQ(BatsMan::Inst->ShotID, 21);
    EXPECT_EQ(GamePlay::Inst->CatchID, 3);
    // The region is applied as the scanner's yaw in degrees, hence the small tolerance.
    EXPECT_NEAR(TargetRegion::Inst->ScannerYaw(), 45.f, 1e-3f);
    EXPECT_FLOAT_EQ(CameraMovements::Inst->spiderCamVP[0]->localPosition().x, 3.f);
}

// Each case spoils one field of a good message. The shot, type and angle are checked whichever
// field was bad, because a message applied in part would leave the two clients with different
// strokes.
TEST(ShotRelay, ConfigurationWithAValueOutOfRangeIsDroppedWhole) {
    struct Case {
        const char* key;
        Json value;
    };
    const Case cases[] = {
        {"id", 5}, {"id", -1}, {"sId", 70},  {"sId", -3},    {"cId", 6},
        {"st", 7}, {"a", 0.f}, {"a", "inf"}, {"reg", "nan"}, {"dx", "x"},
    };
    for (const Case& c : cases) {
        MatchScene scene(FieldingAgainstAHuman());
        // JSON has no literal for infinity or NaN, so the cases pass them as text.
        Json data = GoodShotConfig();
        data[c.key] = c.value;
        const int shot = BatsMan::Inst->ShotID;
        StrockSeletion::Inst->ReceiveShotConfig(data);
        EXPECT_EQ(BatsMan::Inst->ShotID, shot) << c.key;
        EXPECT_EQ(GamePlay::Inst->shotTyp, ShotType::Loft) << c.key;
        EXPECT_FLOAT_EQ(StrockSeletion::Inst->ShotAngle, 5.f) << c.key;
    }
}

TEST(ShotRelay, ReceivedHitIsReplayedAtTheBatsContact) {
    MatchScene scene(FieldingAgainstAHuman());
    StrockSeletion& stroke = *StrockSeletion::Inst;
    // Receiving sets the batsman and the landing distance at once, but the ball waits for HitShot.
    stroke.OnReceiveHitShotLive(GoodHitShot());
    EXPECT_TRUE(stroke.isShotReceived);
    EXPECT_TRUE(BattingController::Inst->isHitBtnClicked);
    EXPECT_TRUE(scene.gs().isEventConformed);
    EXPECT_FLOAT_EQ(BatsMan::Inst->transform()->position().x, 0.4f);
    EXPECT_FLOAT_EQ(TargetRegion::Inst->landingDistZ, 80.f);
    // This stands for the moment of contact, when the stored place and velocity are put on the
    // ball.
    stroke.HitShot();
    EXPECT_EQ(Ball::Inst->transform()->position(), Vector3(0.5f, 1.f, -19.f));
    EXPECT_EQ(Ball::Inst->body->velocity(), Vector3(20.f, 12.f, 1.f));
    EXPECT_EQ(GamePlay::Inst->ballState, BallState::Active);
    // The stored launch is cleared once used, so it cannot be replayed on a later ball.
    EXPECT_EQ(stroke.receivedVel, Vector3(0.f));
    EXPECT_EQ(stroke.BallHitPos, Vector3(0.f));
}

TEST(ShotRelay, HitWithANonFiniteNumberChangesNothing) {
    for (const char* key : {"vX", "vY", "dirZ", "bX", "btX", "ltZ"}) {
        // The last text looks like an ordinary number, but it overflows to infinity when parsed,
        // so the check has to be made on the result and not on the spelling.
        for (const char* bad : {"inf", "-inf", "nan", "1e999"}) {
            MatchScene scene(FieldingAgainstAHuman());
            Json data = GoodHitShot();
            data[key] = bad;
            StrockSeletion::Inst->OnReceiveHitShotLive(data);
            EXPECT_FALSE(StrockSeletion::Inst->isShotReceived) << key << " " << bad;
            EXPECT_EQ(StrockSeletion::Inst->receivedVel, Vector3(0.f)) << key << " " << bad;
            EXPECT_FALSE(scene.gs().isEventConformed);
        }
    }
}

TEST(ShotRelay, ReceivedLegBeforeComesBeforeALegByeAndBothBeforeAHit) {
    MatchScene scene(FieldingAgainstAHuman());
    // All three outcomes are pending when HitShot runs, so the result shows their order of
    // precedence.
    StrockSeletion::Inst->OnReceiveHitShotLive(GoodHitShot());
    GamePlay::Inst->isReceivedLegBye = true;
    GamePlay::Inst->isReceivedLBW = true;
    GamePlay::Inst->receivedLBWPos = {0.1f, 0.5f, -19.5f};
    StrockSeletion::Inst->HitShot();
    EXPECT_EQ(GamePlay::Inst->WktTyp, WicketType::lbw);
    // The ball goes to the place reported with the leg before, not to the one stored with the hit.
    EXPECT_EQ(Ball::Inst->transform()->position(), Vector3(0.1f, 0.5f, -19.5f));
    EXPECT_NE(Ball::Inst->body->velocity(), Vector3(20.f, 12.f, 1.f));
}

TEST(ShotRelay, TimingReceivedInRangeOnly) {
    MatchScene scene(FieldingAgainstAHuman());
    // A valid message comes first, so that LGood is a known value for the bad ones to leave in
    // place.
    StrockSeletion::Inst->OnReceiveShotTiming({{"ev", "STT"}, {"st", -1}});
    EXPECT_EQ(GamePlay::Inst->ShotTimimgTyp, BatsmanHitSelType::LGood);
    for (const Json& bad : {Json(3), Json(-3), Json("x")}) {
        StrockSeletion::Inst->OnReceiveShotTiming({{"ev", "STT"}, {"st", bad}});
        EXPECT_EQ(GamePlay::Inst->ShotTimimgTyp, BatsmanHitSelType::LGood);
    }
}

TEST(ShotRelay, OwnHitIsRelayedWithTheLaunchVelocity) {
    MatchScene scene({.mode = GameMode::Online, .myBatting = true, .playingRobot = false});
    scene.PlaceBall({0.f, 1.f, -19.f});
    TargetRegion::Inst->landingDistZ = 70.f;
    StrockSeletion::Inst->ShotAngle = 30.f;
    StrockSeletion::Inst->HitShot();
    ASSERT_EQ(scene.Relays("HitShot").size(), 1u);
    const Json relay = scene.Relays("HitShot")[0];
    // The relayed velocity has to equal that of the ball itself, as the other client launches from
    // these numbers.
    const Vector3 v = Ball::Inst->body->velocity();
    EXPECT_FLOAT_EQ(relay["vX"].get<float>(), v.x);
    EXPECT_FLOAT_EQ(relay["vZ"].get<float>(), v.z);
    EXPECT_FLOAT_EQ(relay["bZ"].get<float>(), -19.f);
    EXPECT_EQ(relay["ID"], "me");
    EXPECT_EQ(relay["gt"], 1);
}

TEST(BallReset, ClearsTheBallsFlagsAndReportsTheBallOnline) {
    MatchScene scene({.mode = GameMode::Online, .myBatting = true, .playingRobot = false});
    GamePlay& play = *GamePlay::Inst;
    // The flags are set against their cleared values, so that each check below proves a change
    // made by the reset.
    play.isReceivedLBW = true;
    play.isReceivedLegBye = true;
    play.ReceivedInjuryBoneTag = "ARM";
    play.isThrowBack = true;
    play.isResetAll = false;
    play.ActiveFielderCount = 3;
    play.ballTyp = BallType::Two;
    play.StartCoroutine(play.ResetBeforeThrowNewBall(1.f, false));
    // The reset was asked to wait 1 s, and 1.1 s takes the scene just past that.
    scene.world().RunFor(1.1);
    EXPECT_FALSE(play.isReceivedLBW || play.isReceivedLegBye || play.isThrowBack);
    EXPECT_TRUE(play.ReceivedInjuryBoneTag.empty());
    EXPECT_TRUE(play.isResetAll);
    EXPECT_EQ(play.ActiveFielderCount, 0);
    const auto reports = scene.game().SentWithCode("SLR");
    ASSERT_EQ(reports.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : reports[0]["data"].items()) keys.push_back(key);
    // The keys are compared as a sequence, so a changed order fails as well as a missing or an
    // added key.
    EXPECT_EQ(keys, (std::vector<std::string>{"gt", "extra", "bye", "run", "wkt", "pt", "nbwr", "ID"}));
    // The run count comes from the ball type, and Two gives 2.
    EXPECT_EQ(reports[0]["data"]["run"], 2);
    // The ground camera's move follows a second later.
    scene.world().RunFor(1.1);
    // The value is -1 while no ground camera plays, so 0 or more means that a move was chosen.
    EXPECT_GE(CameraMovements::Inst->groundCamMove, 0);
}

TEST(BallReset, ANewBallMessageResetsWithoutAReport) {
    MatchScene scene({.mode = GameMode::Online, .myBatting = true, .playingRobot = false});
    GamePlay& play = *GamePlay::Inst;
    play.isResetAll = false;
    // The second argument marks a reset caused by the other side's new ball message, and no report
    // goes out for it.
    play.StartCoroutine(play.ResetBeforeThrowNewBall(0.f, true));
    scene.Step(2);
    EXPECT_TRUE(play.isResetAll);
    EXPECT_TRUE(scene.game().SentWithCode("SLR").empty());
}

TEST(BallReset, BoundaryOrARobotMatchPlaysNoGroundCamera) {
    for (const match_test::Setup setup : {match_test::Setup{.mode = GameMode::Online, .playingRobot = true},
                                          match_test::Setup{.mode = GameMode::Online, .playingRobot = false}}) {
        MatchScene scene(setup);
        GamePlay& play = *GamePlay::Inst;
        // Each setup has one reason against the camera: the robot match uses a single run, which
        // would otherwise allow it, and the match against a human uses a boundary.
        play.ballTyp = setup.playingRobot ? BallType::One : BallType::Four;
        play.StartCoroutine(play.ResetBeforeThrowNewBall(0.f, false));
        // The camera's move would come 1 s after the reset, so 1.5 s is long enough to show that
        // it stays away.
        scene.world().RunFor(1.5);
        EXPECT_EQ(CameraMovements::Inst->groundCamMove, -1);
    }
}

TEST(Bowled, IsNotOnANoBallOrAFreeHit) {
    MatchScene scene;
    GamePlay& play = *GamePlay::Inst;
    EXPECT_TRUE(play.IsBowled());
    play.ballExtraTyp = BallExtraType::nb;
    EXPECT_FALSE(play.IsBowled());
    play.ballExtraTyp = BallExtraType::wd;
    // A wide does not protect the batsman, unlike a no-ball.
    EXPECT_TRUE(play.IsBowled());
    // The extra is still the wide that allowed a bowled just above, so the refusal comes from the
    // free hit alone.
    scene.inning().isFreeHit = true;
    EXPECT_FALSE(play.IsBowled());
}
