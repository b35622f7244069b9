/*
 * Covers what a fielder does between the shot and the take: being woken by the sector sweep,
 * running to a marker, chasing the ball pointer, giving way and standing down. He goes from Active
 * to Running, then on arrival to RunTOBall or ReadyToCatch, and many tests enter this chain midway
 * by setting mystatus along with a marker to match. ActiveFielderCount and FielderToBActive in
 * GamePlay are shared between fielders, so each case gets a fresh rig. Other tests look at the
 * field as a whole: zones, kit, net practice and whether anyone is on the ball.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/CricketEventManager.h"
#include "match/engine/Ball.h"
#include "match/engine/BallPointer.h"
#include "match/engine/GamePlay.h"
#include "match/engine/TargetRegion.h"
#include "match/players/BatsMan.h"
#include "match/players/PlayerDress.h"
#include "match/players_fielding_rig.h"
#include "platform/object/GameObject.h"
#include "scenes/CricketWorld.h"

using namespace Halvex::Cricket::Engine;
using fielding_test::FieldingRig;
using platform::Vector3;

namespace {

// Sweeps the shot's sector from the striker's end, as the engine does after a shot.
void ScanTheSector(FieldingRig& rig) {
    Ball::Inst->transform()->SetPosition({0.f, 0.08f, -18.f});
    rig.Step();
    GamePlay& play = *GamePlay::Inst;
    // The sweep is a coroutine, so it needs the frames that follow to pass over the sector;
    // callers read the statuses only after them.
    play.StartCoroutine(play.ScaneFielderInSelectedArea());
    rig.Step(12);
}

}  // namespace

TEST(Fielder, TheSweepWakesOnlyTheFieldersInTheShotsSector) {
    FieldingRig rig;
    rig.ParkFielders();
    Fielder& inLine = rig.fielder(1);
    Fielder& wideOfIt = rig.fielder(2);
    Fielder& behind = rig.fielder(3);
    // Seen from the ball at z -18, he is about 6 degrees off the line of the shot. The second
    // fielder is about 82 degrees off it and the third directly behind.
    rig.PlaceFielder(inLine, {8.f, 0.f, 60.f});
    rig.PlaceFielder(wideOfIt, {60.f, 0.f, -10.f});
    rig.PlaceFielder(behind, {0.f, 0.f, -60.f});
    rig.AimShot({0.f, 0.f, 1.f}, 40.f);
    ScanTheSector(rig);
    EXPECT_EQ(inLine.mystatus, Fielder::Status::Active);
    EXPECT_EQ(wideOfIt.mystatus, Fielder::Status::Ideal);
    EXPECT_EQ(behind.mystatus, Fielder::Status::Ideal);
    EXPECT_EQ(GamePlay::Inst->ActiveFielderCount, 1);
}

TEST(Fielder, OnTheShotTheWokenFielderRunsToHisMarkerAndTheOthersSwitchTheirZonesOff) {
    FieldingRig rig;
    rig.ParkFielders();
    Fielder& chaser = rig.fielder(1);
    Fielder& idle = rig.fielder(2);
    rig.PlaceFielder(chaser, {0.f, 0.f, 60.f});
    rig.AimShot({0.f, 0.f, 1.f}, 45.f);
    // The sweep has to come before SetFieldingTarget, which sends the woken fielder running and
    // leaves the idle one with no marker and his zone off.
    ScanTheSector(rig);
    ASSERT_EQ(chaser.mystatus, Fielder::Status::Active);
    rig.StrikeBall({0.f, 0.08f, -18.f}, {0.f, 0.f, 15.f}, true);
    GamePlay::Inst->shotTyp = ShotType::Stroke;
    CricketEventManager::SetFieldingTarget();
    EXPECT_EQ(chaser.mystatus, Fielder::Status::Running);
    ASSERT_TRUE(chaser.target);
    EXPECT_EQ(chaser.target->gameObject()->name(), "Fielder_1_Target");
    EXPECT_TRUE(chaser.target->gameObject()->CompareTag("FIELD_TARGET"));
    // Landing in front of him and close: he waits where it lands.
    EXPECT_NEAR(chaser.target->position().z, 45.f, 1e-3f);
    EXPECT_FALSE(idle.target);
    EXPECT_FALSE(idle._collider->enabled());
    // He runs at up to twice the run speed and closes on the marker.
    rig.Step(30);
    EXPECT_LT(chaser.transform()->position().z, 59.f);
    EXPECT_GT(chaser.speed, 0.f);
}

TEST(Fielder, ArrivingWithTheBallStillInTheAirFarFromTheLandingHeChasesTheBallPointer) {
    FieldingRig rig;
    rig.ParkFielders();
    Fielder& f = rig.fielder(1);
    rig.PlaceFielder(f, {0.f, 0.f, 60.f});
    // The landing is at z 45, 15 m from where he stands, so he cannot wait there for the catch and
    // goes after the ball instead.
    rig.AimShot({0.f, 0.f, 1.f}, 45.f);
    rig.StrikeBall({0.f, 6.f, 0.f}, {0.f, 0.f, 5.f}, false);
    platform::Transform* marker = rig.GiveMarker(f, f.transform()->position());
    // He stands exactly 2.5 m from it: that is arrived.
    marker->SetPosition({0.f, 0.f, 57.5f});
    f.mystatus = Fielder::Status::Running;
    rig.Step();
    EXPECT_EQ(f.mystatus, Fielder::Status::RunTOBall);
    // With the pointer as its parent the marker travels with the ball, so running to the marker
    // becomes a chase.
    EXPECT_EQ(marker->parent(), BallPointer::Inst->transform());
}

TEST(Fielder, ArrivingUnderALoftedBallNearItsLandingHeWaitsForTheCatch) {
    FieldingRig rig;
    rig.ParkFielders();
    Fielder& f = rig.fielder(1);
    // He is half a metre from the landing at z 45, against 15 m in the test before, while the ball
    // has the same height and speed.
    rig.PlaceFielder(f, {0.f, 0.f, 45.5f});
    rig.AimShot({0.f, 0.f, 1.f}, 45.f);
    rig.StrikeBall({0.f, 6.f, 0.f}, {0.f, 0.f, 5.f}, false);
    rig.GiveMarker(f, {0.f, 0.f, 45.5f});
    f.mystatus = Fielder::Status::Running;
    rig.Step();
    EXPECT_EQ(GamePlay::Inst->FielderToBActive, "Fielder_1");
    // Under the ball he turns to face back along the shot and waits for it.
    EXPECT_TRUE(f.mystatus == Fielder::Status::ReadyToCatch || f.mystatus == Fielder::Status::Catching);
}

TEST(Fielder, TheChaseEndsTwoMetresFromTheBallOrTenOnceTheBallIsFast) {
    struct Case {
        float ballSpeed;
        float gap;
        bool arrived;
    };
    // At 19 the limit is 2, so a gap of 2 arrives and 2.2 does not. At 20 the limit becomes 10,
    // and 9.9 arrives although it is far beyond 2.
    for (const Case c : {Case{19.f, 2.f, true}, Case{19.f, 2.2f, false}, Case{20.f, 9.9f, true}}) {
        SCOPED_TRACE(testing::Message() << c.ballSpeed << " " << c.gap);
        FieldingRig rig;
        rig.ParkFielders();
        Fielder& f = rig.fielder(1);
        rig.PlaceFielder(f, {0.f, 0.f, 40.f - c.gap});
        rig.StrikeBall({0.f, 0.08f, 40.f}, platform::vec3::zero, true);
        rig.Step();  // the ball pointer comes under the ball
        // The speed is given only after the pointer has settled, so the ball counts as fast while
        // still lying exactly the chosen gap away.
        Ball::Inst->body->SetVelocity({0.f, 0.f, c.ballSpeed});
        platform::Transform* marker = rig.GiveMarker(f, f.transform()->position());
        marker->SetParent(BallPointer::Inst->transform(), false);
        // A zero local position puts the marker on the pointer itself, which makes his distance to
        // the target equal to the gap.
        marker->SetLocalPosition(platform::vec3::zero);
        f.mystatus = Fielder::Status::RunTOBall;
        // The chase step runs before the ball moves on in this frame.
        f.Update();
        EXPECT_EQ(f.mystatus != Fielder::Status::RunTOBall, c.arrived);
    }
}

TEST(Fielder, RunningFieldersStandDownOnceTheBallIsNoLongerLive) {
    FieldingRig rig;
    rig.ParkFielders();
    Fielder& f = rig.fielder(1);
    rig.PlaceFielder(f, {0.f, 0.f, 60.f});
    rig.StrikeBall({0.f, 0.08f, 0.f}, {0.f, 0.f, 10.f}, true);
    rig.GiveMarker(f, {0.f, 0.f, 30.f});
    f.mystatus = Fielder::Status::Running;
    // Three frames with the ball live show that he keeps running, so the change that follows comes
    // from the dead ball.
    rig.Step(3);
    ASSERT_EQ(f.mystatus, Fielder::Status::Running);
    GamePlay::Inst->ballState = BallState::Dead;
    rig.Step();
    EXPECT_EQ(f.mystatus, Fielder::Status::Active);
}

namespace {

struct ChasersCase {
    const char* what;
    Vector3 a, b, pointer;
    bool aGivesWay;
};

}  // namespace

// In the first row A is 21.5 from the pointer and B 20.4, so A yields. In the second A is nearer
// the ball, 12 against 15.5, but also nearer the centre, 50 against 53.2, and still yields. In the
// third A is nearer the ball, 14.0 against 14.1, and farther out, 34.0 against 33.7, so B yields.
// A full tie also goes against B.
TEST(Fielder, OfTwoChasersWhoMeetTheFartherFromTheBallOrTheOneNearerTheCentreGivesWay) {
    // The ball pointer stays out of both zones (entering one would shrink it).
    const ChasersCase cases[] = {
        {"B nearer the ball", {0, 0, 50}, {4, 0, 50}, {8, 0, 30}, true},
        {"A nearer the ball, B farther out", {0, 0, 50}, {4, 0, 53}, {0, 0, 38}, true},
        {"A nearer the ball and farther out", {0, 0, 34}, {4, 0, 33.5f}, {0, 0, 20}, false},
        {"equal in every way", {-3, 0, 50}, {3, 0, 50}, {0, 0, 37}, false},
    };
    for (const ChasersCase& c : cases) {
        SCOPED_TRACE(c.what);
        FieldingRig rig;
        rig.ParkFielders();
        Fielder& a = rig.fielder(1);
        Fielder& b = rig.fielder(2);
        rig.PlaceFielder(a, c.a);
        rig.PlaceFielder(b, c.b);
        rig.StrikeBall(c.pointer + Vector3{0.f, 0.08f, 0.f}, platform::vec3::zero, true);
        // Both chase markers well away, so neither arrives while they meet.
        rig.GiveMarker(a, c.a + Vector3{0.f, 0.f, -20.f});
        rig.GiveMarker(b, c.b + Vector3{0.f, 0.f, -20.f});
        a.mystatus = Fielder::Status::Running;
        b.mystatus = Fielder::Status::Running;
        // The count is set to match the two runners, and the meeting must take exactly one off it,
        // even though both zones touch.
        GamePlay::Inst->ActiveFielderCount = 2;
        rig.Step(4);
        EXPECT_EQ(a.mystatus == Fielder::Status::Active, c.aGivesWay);
        EXPECT_EQ(b.mystatus == Fielder::Status::Active, !c.aGivesWay);
        EXPECT_EQ(GamePlay::Inst->ActiveFielderCount, 1);
        // Only the first to give way shrinks his zone.
        EXPECT_FLOAT_EQ(a._collider->radius(), c.aGivesWay ? Fielder::kZoneGivenWay : Fielder::kZoneInside);
    }
}

TEST(Fielder, TwoChasersMeetingWithNobodyWokenChangeNothing) {
    FieldingRig rig;
    rig.ParkFielders();
    Fielder& a = rig.fielder(1);
    Fielder& b = rig.fielder(2);
    rig.PlaceFielder(a, {0.f, 0.f, 50.f});
    rig.PlaceFielder(b, {4.f, 0.f, 50.f});
    rig.StrikeBall({0.f, 0.08f, 40.f}, platform::vec3::zero, true);
    rig.GiveMarker(a, {0.f, 0.f, 30.f});
    rig.GiveMarker(b, {4.f, 0.f, 30.f});
    a.mystatus = Fielder::Status::Running;
    b.mystatus = Fielder::Status::Running;
    // With the count at 0 neither gives way, so two runners 4 m apart keep going and the count
    // does not drop below 0.
    GamePlay::Inst->ActiveFielderCount = 0;
    rig.Step(4);
    EXPECT_EQ(a.mystatus, Fielder::Status::Running);
    EXPECT_EQ(b.mystatus, Fielder::Status::Running);
    EXPECT_EQ(GamePlay::Inst->ActiveFielderCount, 0);
}

TEST(Fielder, WhoeverTakesChargeStandsEveryOtherFielderDownEvenTheIdleOnes) {
    FieldingRig rig;
    rig.ParkFielders();
    GamePlay::Inst->FielderToBActive = "Fielder_4";
    CricketEventManager::SwitchFielder();
    for (Fielder* f : rig.fielders()) {
        // Standing down gives Active even to a fielder who was Ideal, while the one in charge
        // keeps the status he had.
        EXPECT_EQ(f->mystatus, f->name() == "Fielder_4" ? Fielder::Status::Ideal : Fielder::Status::Active)
            << f->name();
    }
}

TEST(Fielder, ARollingBallThatReachesAnActiveFielderIsFieldedByHim) {
    FieldingRig rig;
    rig.ParkFielders();
    Fielder& f = rig.fielder(1);
    rig.PlaceFielder(f, {0.f, 0.f, 50.f});
    f.mystatus = Fielder::Status::Active;
    rig.StrikeBall({0.f, 0.08f, 32.f}, {0.f, 0.f, 12.f}, true);
    // The ball starts 18 m away at 12, so at that speed it is on him in about 1.5 s, half the time
    // allowed.
    ASSERT_TRUE(rig.RunUntil([&] { return f.animator->IsInState("Field"); }, 3.0));
    EXPECT_EQ(GamePlay::Inst->FielderToBActive, "Fielder_1");
    ASSERT_TRUE(rig.RunUntil([] { return GamePlay::Inst->ballState == BallState::InHand; }, 3.0));
    EXPECT_TRUE(f.HoldsBall());
    EXPECT_TRUE(f.rendRightBall->enabled());
    EXPECT_FALSE(Ball::Inst->_rend->enabled());
}

TEST(Fielder, BeyondTheBoundaryRuleHeHoldsUpAtHalfSpeed) {
    FieldingRig rig;
    rig.ParkFielders();
    Fielder& f = rig.fielder(1);
    // In the strip just inside the rope, beyond 106 m.
    rig.PlaceFielder(f, {0.f, 0.f, CricketWorld::kRopeRadius - 3.f});
    rig.StrikeBall({0.f, 0.08f, 80.f}, {0.f, 0.f, 10.f}, true);
    rig.GiveMarker(f, {0.f, 0.f, 80.f});
    f.mystatus = Fielder::Status::Running;
    // Half of this speed is 1, and the limit of 1.1 below leaves a little room above it.
    f.speed = 2.f;
    rig.Step(5);
    EXPECT_EQ(f.mystatus, Fielder::Status::Active);
    EXPECT_LT(f.speed, 1.1f);
}

TEST(Fielder, AtTheResetTheInnerCircleDecidesHisZoneAndStance) {
    struct Case {
        float distance;
        bool inner;
    };
    // The circle leaves out its own edge: 54.9 is inside, 55 is already outside.
    for (const Case c : {Case{54.9f, true}, Case{55.f, false}}) {
        SCOPED_TRACE(c.distance);
        FieldingRig rig;
        Fielder& f = rig.fielder(1);
        rig.PlaceFielder(f, {0.f, 0.f, c.distance});
        EXPECT_EQ(f.isIn30Yard, c.inner);
        EXPECT_FLOAT_EQ(f._collider->radius(), c.inner ? Fielder::kZoneInside : Fielder::kZoneOutside);
        // A trigger left set from earlier would pass the check below, so it is cleared to make the
        // event the only source.
        f.animator->ResetTrigger("stance");
        CricketEventManager::PlayerTakePos("Stance");
        EXPECT_EQ(f.animator->IsTriggerSet("stance"), c.inner);
    }
}

TEST(Fielder, InNetPracticeTheFieldersStandOutOfSight) {
    FieldingRig rig({.mode = GameMode::Training});
    // Height alone is checked here; a fielder lifted this far also does not count as being on the
    // ball.
    for (Fielder* f : rig.fielders()) EXPECT_GE(f->transform()->position().y, 5000.f) << f->name();
}

TEST(FieldingSide, WearsTheOpponentsKitWhenTheUserBatsAndTheUsersOwnWhenHeBowls) {
    for (const bool userBats : {true, false}) {
        SCOPED_TRACE(userBats);
        FieldingRig rig({.myBatting = userBats});
        const GS& gs = rig.gs();
        // These two guards keep the comparison meaningful: empty or equal material lists would let
        // the wrong kit pass.
        ASSERT_FALSE(gs.P_rend_dress.empty());
        ASSERT_NE(gs.P_rend_dress, gs.O_rend_dress);
        const auto& expected = userBats ? gs.O_rend_dress : gs.P_rend_dress;
        for (platform::Component* player : std::initializer_list<platform::Component*>{
                 &rig.bowler(), &rig.keeper(), &rig.fielder(1), &rig.fielder(9)}) {
            const PlayerDress* kit = player->GetComponent<PlayerDress>();
            ASSERT_NE(kit, nullptr) << player->name();
            EXPECT_EQ(kit->rend_dress->sharedMaterials(), expected) << player->name();
        }
    }
}

TEST(Fielder, OnlyAFielderOnTheFieldWhoGoesForTheBallIsOnIt) {
    struct Case {
        const char* what;
        Fielder::Status status;
        // Runs after the status is set, so a row can start from RunTOBall, which counts by itself,
        // and undo it in one respect.
        std::function<void(FieldingRig&, Fielder&)> arrange;
        bool onTheBall;
    };
    const auto nothing = [](FieldingRig&, Fielder&) {};
    const Case cases[] = {
        {"standing idle", Fielder::Status::Ideal, nothing, false},
        {"running to the ball", Fielder::Status::RunTOBall, nothing, true},
        {"catching", Fielder::Status::Catching, nothing, true},
        {"running to a mark of his own", Fielder::Status::Running,
         [](FieldingRig& rig, Fielder& f) {
             rig.GiveMarker(f, {0.f, 0.f, 40.f});
         },
         false},
        {"running to his mark riding on the ball", Fielder::Status::Running,
         [](FieldingRig& rig, Fielder& f) {
             // The same Running status counts once the marker hangs on the ball's pointer, while a
             // mark of his own does not.
             rig.GiveMarker(f, {0.f, 0.f, 40.f})->SetParent(Ball::Inst->ballPointer->transform(), false);
         },
         true},
        {"running to the ball, lifted out of the game", Fielder::Status::RunTOBall,
         [](FieldingRig&, Fielder& f) {
             f.transform()->SetPosition({0.f, 5000.f, 40.f});
         },
         false},
        {"running to the ball, his fielding switched off", Fielder::Status::RunTOBall,
         [](FieldingRig&, Fielder& f) { f.SetEnabled(false); }, false},
        {"running to the ball, no longer a player", Fielder::Status::RunTOBall,
         [](FieldingRig&, Fielder& f) { f.gameObject()->SetTag("Untagged"); }, false},
        {"running to the ball, then taken off the field", Fielder::Status::RunTOBall,
         [](FieldingRig& rig, Fielder& f) {
             platform::Destroy(f.gameObject());
             // A frame passes after Destroy before the question is asked, so that the removal has
             // taken effect.
             rig.Step();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldingRig rig;
        rig.ParkFielders();
        rig.StrikeBall({0.f, 0.08f, 30.f}, platform::vec3::zero, true);
        rig.Step();
        // Nobody may be on the ball beforehand, or a true result could come from another fielder.
        ASSERT_FALSE(Fielder::AnyOnTheBall());
        Fielder& f = rig.fielder(3);
        f.mystatus = c.status;
        c.arrange(rig, f);
        EXPECT_EQ(Fielder::AnyOnTheBall(), c.onTheBall);
    }
}
