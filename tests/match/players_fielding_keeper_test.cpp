/*
 * Plays the wicket keeper through a running match scene: his stance, taking a delivery, catches
 * behind, stumpings, run-outs, leg byes and his celebration. BowlPastTheStriker sends a ball
 * through to his gloves and KeeperAtTheStumps brings him up for a throw-in; the tests arrange the
 * striker, mode or ball flags around them and read the verdict from GamePlay, the animator and the
 * relayed messages. Ball, striker and play are reached through shared Inst pointers, so table rows
 * build a fresh FieldingRig and set their conditions before the moment that is judged.
 */
#include <gtest/gtest.h>

#include "core/CricketEventManager.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/PitchMark.h"
#include "match/engine/StumpControler.h"
#include "match/players/BatsMan.h"
#include "match/players_fielding_rig.h"
#include "match/ui/BowlingController.h"
#include "platform/object/GameObject.h"

using namespace Halvex::Cricket::Engine;
using fielding_test::FieldingRig;
using platform::Vector3;

namespace {

// A delivery down the off side, past the striker's pads and into the keeper's gloves; `atTheKeeper` runs once
// the ball is most of the way there (to mark an edge, say).
void BowlPastTheStriker(FieldingRig& rig, const std::function<void()>& atTheKeeper = nullptr) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's own
    // checks still run afterwards.
    WicketKeeper& keeper = rig.keeper();
    BowlingController::Inst->StartCoroutine(keeper.TakeStance(0));
    // Stance 0 has no waiting part, so he is already Active when StartCoroutine returns and the
    // ball can be sent at once.
    ASSERT_EQ(keeper.myStatus, WicketKeeper::Status::Active);
    PitchMark::Inst->transform()->SetPosition({2.f, 0.08f, -10.f});
    GamePlay::Inst->swingTarget->SetPosition({2.2f, 1.f, -21.f});
    Ball& ball = *Ball::Inst;
    ball.transform()->SetPosition({1.f, 2.4f, 20.f});
    ball.force = 2.f;
    ball.Throw();
    // The ball is thrown directly instead of by the bowler, so the helper itself has to declare it
    // live; the wait below ends when the state turns to Dead.
    GamePlay::Inst->ballState = BallState::Active;
    bool marked = false;
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            // The ball travels from z 20 towards negative z, so below -16 it is past the pitch
            // mark at -10 and close to the striker's guard at -20. The predicate is asked
            // repeatedly, and `marked` keeps the callback to a single run.
            if (!marked && atTheKeeper && ball.transform()->position().z < -16.f) {
                marked = true;
                atTheKeeper();
            }
            return GamePlay::Inst->ballState == BallState::Dead;
        },
        6.0));
}

}  // namespace

TEST(WicketKeeper, StandsInLineWithTheStrikerAndFurtherBackForPace) {
    struct Case {
        HandTyp striker;
        BowlingType bowler;
        Vector3 home;
    };
    for (const Case c : {Case{HandTyp::RIGHTY, BowlingType::Faster, {1.f, 0.f, -30.f}},
                         Case{HandTyp::LEFTY, BowlingType::Faster, {-1.f, 0.f, -30.f}},
                         Case{HandTyp::RIGHTY, BowlingType::Spiner, {1.f, 0.f, -24.f}}}) {
        SCOPED_TRACE(testing::Message() << EnumName(c.striker) << " " << EnumName(c.bowler));
        FieldingRig rig({.hand = c.striker});
        // The bowling type has to be in place before ResetPlayer, because his distance behind the
        // stumps depends on it: z -30 for pace, -24 for spin. The side he stands on follows the
        // striker's hand.
        rig.scene().inning().bowlingType = c.bowler;
        CricketEventManager::ResetPlayer();
        rig.Step(2);
        const Vector3 at = rig.keeper().transform()->position();
        EXPECT_NEAR(at.x, c.home.x, 1e-4f);
        EXPECT_NEAR(at.z, c.home.z, 1e-4f);
        EXPECT_EQ(rig.keeper().myStatus, WicketKeeper::Status::Ideal);
    }
}

TEST(WicketKeeper, LinesUpWithThePitchMarkAndTakesAMissedDelivery) {
    FieldingRig rig;
    WicketKeeper& keeper = rig.keeper();
    // Counted before the ball is bowled, so that the later comparison sees only a request made
    // because of this take.
    const int requestsBefore = rig.scene().newBallRequests();
    BowlPastTheStriker(rig);
    // He starts in line with the striker at x 1 and has to shift to the pitch mark's x of 2, so
    // this fails if he stays at home.
    EXPECT_NEAR(keeper.transform()->position().x, 2.f, 0.11f);
    EXPECT_EQ(GamePlay::Inst->WktTyp, WicketType::none);
    EXPECT_TRUE(Ball::Inst->isReceivedFromFielder);
    // Half a second later the ball is in his left glove.
    rig.scene().world().RunFor(0.6);
    // The ball in play is hidden and a glove's own ball shown in its place, so exactly one of the
    // three renderers should be on.
    EXPECT_FALSE(Ball::Inst->_rend->enabled());
    EXPECT_TRUE(keeper.rendLeftBall->enabled());
    EXPECT_FALSE(keeper.rendRightBall->enabled());
    // The take ends the ball: the next one is asked for.
    EXPECT_TRUE(rig.RunUntil([&] { return rig.scene().newBallRequests() > requestsBefore; }, 5.0));
}

TEST(WicketKeeper, StandingUpToASpinnerHeTakesTheBallOnlyOnceItHasPassedTheStriker) {
    struct Case {
        const char* what;
        float strikerZ;  // he takes guard at z -20
        float takenFrom;
        float takenTo;  // where the ball's ground follower is when the keeper (at z -24) takes it
    };
    // Smaller z is nearer the keeper, so `takenTo` is the striker's own z and `takenFrom` lies 2 m
    // behind him. With the striker at -17 the take must fall above -19 and no higher than -17; a
    // limit fixed at the crease would fail that row.
    const Case cases[] = {
        // Reaching 6 m ahead of himself he would take it at z -18, in front of the bat.
        {"striker in his crease", -20.f, -22.f, -20.f},
        {"striker down the track", -17.f, -19.f, -17.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldingRig rig;
        rig.scene().inning().bowlingType = BowlingType::Spiner;
        CricketEventManager::ResetPlayer();
        rig.Step(2);
        ASSERT_NEAR(rig.keeper().transform()->position().z, -24.f, 1e-4f);
        BatsMan& striker = *BatsMan::Inst;
        const Vector3 guard = striker.defPos;
        striker.transform()->SetPosition({guard.x, guard.y, c.strikerZ});
        BowlPastTheStriker(rig);
        // The helper stops as soon as the ball is dead, so the follower is read where the take
        // happened, before it can move on.
        const float taken = Ball::Inst->ballPointer->transform()->position().z;
        EXPECT_GT(taken, c.takenFrom);
        EXPECT_LE(taken, c.takenTo);
    }
}

TEST(WicketKeeper, AnEdgeTakenInTheAirOffAFairBallIsCaughtBehind) {
    struct Case {
        const char* what;
        bool bounced;
        bool noBall;
        bool freeHit;
        int warnings;
        bool out;
    };
    // One short-ball warning still leaves the edge a fair catch, while two rule it out, so the
    // first and last rows fix the limit between them.
    const Case cases[] = {
        {"fair edge in the air", false, false, false, 1, true},
        {"edge after a bounce", true, false, false, 0, false},
        {"edge off a no-ball", false, true, false, 0, false},
        {"edge on a free hit", false, false, true, 0, false},
        {"edge after two short-ball warnings", false, false, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldingRig rig;
        rig.scene().inning().isFreeHit = c.freeHit;
        rig.scene().inning().NBWarning = c.warnings;
        // The edge is marked in flight, after the bounce point and before the gloves. Setting
        // isGrounded here replaces whatever the pitch left in it, so `bounced` alone decides
        // whether the ball counts as in the air.
        BowlPastTheStriker(rig, [&] {
            Ball::Inst->isCut = true;
            Ball::Inst->isGrounded = c.bounced;
            if (c.noBall) GamePlay::Inst->ballExtraTyp = BallExtraType::nb;
        });
        EXPECT_EQ(GamePlay::Inst->WktTyp == WicketType::caught, c.out);
        EXPECT_EQ(rig.keeper().animator->GetInteger("CId"), c.out ? 1 : 0);
    }
}

TEST(WicketKeeper, AMissAgainstAHumanIsReportedOnlyOnlineByTheBattingClient) {
    struct Case {
        GameMode mode;
        bool robot;
        bool myBatting;
        bool sent;
    };
    // The first row is the only one that reports; each of the others changes one condition, the
    // opponent, the batting side or the mode, and that alone must silence the message.
    for (const Case c :
         {Case{GameMode::Online, false, true, true}, Case{GameMode::Online, true, true, false},
          Case{GameMode::Online, false, false, false}, Case{GameMode::RTChallenge, false, true, false}}) {
        SCOPED_TRACE(testing::Message() << EnumName(c.mode) << " robot " << c.robot << " bat " << c.myBatting);
        FieldingRig rig({.mode = c.mode, .myBatting = c.myBatting, .playingRobot = c.robot});
        BowlPastTheStriker(rig);
        EXPECT_EQ(rig.scene().Relays("HitMiss").size(), c.sent ? 1u : 0u);
    }
}

TEST(WicketKeeper, StumpsAStrikerLeftOutOfHisGroundAfterGoingDownTheTrackAndMissing) {
    struct Case {
        const char* what;
        bool footwork;
        float strikerZ;  // where the striker stands when the keeper takes the ball; he takes guard at z -20
        bool noBall;
        bool out;
    };
    // With guard at z -20, a striker at -17 is 3 m down the track and out, while half a metre at
    // -19.5 still counts as in his ground. The last row stands at -17 too, but without footwork he
    // is not given out.
    const Case cases[] = {
        {"down the track and stranded", true, -17.f, false, true},
        {"down the track but back in his ground", true, -19.5f, false, false},
        {"stranded off a no-ball", true, -17.f, true, false},
        {"out of his ground without going down the track", false, -17.f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldingRig rig;
        rig.scene().inning().FootWorkID = c.footwork ? 1 : 0;
        BatsMan& striker = *BatsMan::Inst;
        const Vector3 guard = striker.defPos;
        striker.transform()->SetPosition({guard.x, guard.y, c.strikerZ});
        if (c.noBall) GamePlay::Inst->ballExtraTyp = BallExtraType::nb;
        const int bailsBefore = GamePlay::Inst->BattingEnd->bailsDown;
        BowlPastTheStriker(rig);
        rig.Step();
        // A stumping is recorded under the run-out wicket type, so that is the value to look for
        // here.
        EXPECT_EQ(GamePlay::Inst->WktTyp == WicketType::runout, c.out);
        EXPECT_EQ(GamePlay::Inst->BattingEnd->bailsDown > bailsBefore, c.out);
        // A stumping is shown from the keeper.
        EXPECT_EQ(rig.CameraRaised(CameraTAG::KEEPER), c.out);
    }
}

namespace {

// The keeper at his crease point after a hit, waiting for the throw-in.
void KeeperAtTheStumps(FieldingRig& rig) {
    WicketKeeper& keeper = rig.keeper();
    // The ball is kept far out in a fielder's hand, so no throw arrives while he runs up; reaching
    // Stumping is the sign that he is in place.
    rig.BallInHand({30.f, 0.1f, 30.f}, false);
    keeper.MoveToStump();
    ASSERT_TRUE(rig.RunUntil([&] { return keeper.myStatus == WicketKeeper::Status::Stumping; }, 3.0));
}

}  // namespace

TEST(WicketKeeper, RunsToTheStumpsAndRunsOutAStrikerShortOfHisCrease) {
    FieldingRig rig;
    WicketKeeper& keeper = rig.keeper();
    KeeperAtTheStumps(rig);
    EXPECT_LT(platform::Distance(keeper.transform()->position(), GamePlay::Inst->BattingEnd->RightPoint->position()),
              1e-3f);
    rig.StrikerRunning(true);
    const int bailsBefore = GamePlay::Inst->BattingEnd->bailsDown;
    // The ball appears 2 m in front of him at hand height, on the bowler's side, so a single step
    // is enough for him to take it and judge the run-out.
    rig.scene().PlaceBall(keeper.transform()->position() + Vector3{0.f, 1.f, 2.f});
    rig.Step();
    EXPECT_EQ(GamePlay::Inst->WktTyp, WicketType::runout);
    EXPECT_GT(GamePlay::Inst->BattingEnd->bailsDown, bailsBefore);
    EXPECT_TRUE(rig.CameraRaised(CameraTAG::KEEPER));
    EXPECT_EQ(keeper.myStatus, WicketKeeper::Status::Apeal);
    // He appeals once his stumping has played through.
    ASSERT_TRUE(rig.RunUntil([&] { return keeper.myStatus == WicketKeeper::Status::None; }, 3.0));
    EXPECT_TRUE(keeper.animator->IsInState("Appeal"));
}

TEST(WicketKeeper, RunOutCheckDependsOnTheModeAndWhoDecides) {
    struct Case {
        const char* what;
        GameMode mode;
        bool robot;
        bool myBatting;
        bool outOfCrease;
        bool reportArrived;
        bool out;
        std::size_t outRelays;
        std::size_t runOutReports;
    };
    // Between two humans the batting side decides: it sends both OUT and the run-out report, while
    // the fielding side sends neither and gives the wicket only once the report has arrived.
    // Against the robot the local client decides even when fielding, and sends OUT alone. Practice
    // decides without relaying anything, and training gives no wicket at all.
    const Case cases[] = {
        {"practice, short of his crease", GameMode::Practice, true, true, true, false, true, 0, 0},
        {"practice, in his crease", GameMode::Practice, true, true, false, false, false, 0, 0},
        {"online against the robot", GameMode::Online, true, false, true, false, true, 1, 0},
        {"online human, I bat", GameMode::Online, false, true, true, false, true, 1, 1},
        {"online human, I field, no report yet", GameMode::Online, false, false, true, false, false, 0, 0},
        {"online human, I field, report arrived", GameMode::Online, false, false, true, true, true, 0, 0},
        {"training", GameMode::Training, true, true, true, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldingRig rig({.mode = c.mode, .myBatting = c.myBatting, .playingRobot = c.robot});
        rig.StrikerRunning(c.outOfCrease);
        BatsMan::Inst->isReceivedRO = c.reportArrived;
        const int bailsBefore = GamePlay::Inst->BattingEnd->bailsDown;
        WicketKeeper& keeper = rig.keeper();
        // False means that he has the ball himself and this is no direct hit; with a zero first
        // argument the verdict is there after one step.
        keeper.StartCoroutine(keeper.CheckForRunOut(0.f, false));
        rig.Step();
        EXPECT_EQ(GamePlay::Inst->WktTyp == WicketType::runout, c.out);
        // The check always breaks the batting-end stumps.
        EXPECT_GT(GamePlay::Inst->BattingEnd->bailsDown, bailsBefore);
        EXPECT_EQ(rig.scene().Relays("OUT").size(), c.outRelays);
        const auto reports = rig.scene().Relays("RS");
        ASSERT_EQ(reports.size(), c.runOutReports);
        if (!reports.empty()) {
            EXPECT_EQ(reports[0]["RC"], "RO");
        }
        // A striker safe in his crease gets the keeper's "not out" stumping, outside training.
        const bool safe = !c.out && c.mode != GameMode::Training;
        EXPECT_EQ(keeper.animator->IsTriggerSet("S1"), safe);
    }
}

TEST(WicketKeeper, ADirectHitThatFindsTheStrikerInHisCreasePlaysNoStumping) {
    FieldingRig rig;
    rig.StrikerRunning(false);
    WicketKeeper& keeper = rig.keeper();
    // The same check with false plays S1 for a striker who is in; true marks a ball that hit the
    // stumps by itself, so he has no stumping to act out.
    keeper.StartCoroutine(keeper.CheckForRunOut(0.f, true));
    rig.Step();
    EXPECT_EQ(GamePlay::Inst->WktTyp, WicketType::none);
    EXPECT_FALSE(keeper.animator->IsTriggerSet("S1"));
}

TEST(WicketKeeper, WithoutARunHeTakesTheThrowInAndIsIdleAgain) {
    FieldingRig rig;
    WicketKeeper& keeper = rig.keeper();
    KeeperAtTheStumps(rig);
    // StrikerRunning was not called, so the same throw that brings a run-out in the test above
    // only ends the ball here.
    rig.scene().PlaceBall(keeper.transform()->position() + Vector3{0.f, 1.f, 2.f});
    rig.Step();
    EXPECT_EQ(keeper.myStatus, WicketKeeper::Status::Ideal);
    EXPECT_NEAR(keeper.iaInterval, 0.5f, 0.02f);  // an idle action half a second later
    EXPECT_EQ(GamePlay::Inst->ballState, BallState::Dead);
    EXPECT_EQ(rig.bowler().myStatus, Bowler::Status::None);
    EXPECT_EQ(GamePlay::Inst->WktTyp, WicketType::none);
}

TEST(WicketKeeper, FieldsALegByeThatGoesSidewaysAndThrowsAtTheStumpsWhenTheyRun) {
    for (const bool runOn : {false, true}) {
        SCOPED_TRACE(runOn);
        FieldingRig rig;
        WicketKeeper& keeper = rig.keeper();
        const int requestsBefore = rig.scene().newBallRequests();
        // The ball lies still 4 m to the side, level with the stumps' end of the pitch, so he has
        // to leave his place to gather it.
        rig.StrikeBall({4.f, 0.08f, -22.f}, platform::vec3::zero, true);
        BatsMan::Inst->iscanRun = runOn;
        keeper.StartCoroutine(keeper.OnAction("keeper"));
        // He goes for the ball about a second after OnAction starts, so the run stops just past
        // that, before he has picked it up.
        rig.scene().world().RunFor(1.05);
        ASSERT_EQ(keeper.myStatus, WicketKeeper::Status::Fielding);
        ASSERT_TRUE(rig.RunUntil([&] { return keeper.myStatus == WicketKeeper::Status::None; }, 3.0));
        EXPECT_EQ(GamePlay::Inst->ballState, BallState::InHand);
        // The striker is well short of the other end when the throw comes.
        if (runOn) rig.StrikerRunning(true);
        if (!runOn) {
            EXPECT_TRUE(rig.RunUntil([&] { return rig.scene().newBallRequests() > requestsBefore; }, 6.0));
            continue;
        }
        // His throw flies at the batting-end stumps and the run-out is judged there.
        ASSERT_TRUE(rig.RunUntil([] { return GamePlay::Inst->WktTyp == WicketType::runout; }, 4.0));
        EXPECT_TRUE(keeper.isDirectHit);
        EXPECT_TRUE(rig.CameraRaised(CameraTAG::KEEPER));
    }
}

TEST(WicketKeeper, ALegByeTowardsTheBowlerIsHisToField) {
    FieldingRig rig;
    WicketKeeper& keeper = rig.keeper();
    keeper.StartCoroutine(keeper.OnAction("bowler"));
    // The same one-second wait passes first; then the keeper stands down and the bowler is sent
    // after the ball, so only one of them goes.
    rig.scene().world().RunFor(1.05);
    EXPECT_EQ(keeper.myStatus, WicketKeeper::Status::None);
    EXPECT_EQ(rig.bowler().myStatus, Bowler::Status::GoingToField);
    EXPECT_FLOAT_EQ(rig.bowler().MaxSpeed, 20.f);
}

TEST(WicketKeeperStance, EachSequenceEndsInHisStanceAfterItsOwnTime) {
    struct Case {
        int id;
        double activeAfter;
    };
    for (const Case c : {Case{0, 0.0}, Case{7, 0.0}, Case{8, 1.5}, Case{12, 1.0}, Case{14, 2.5}, Case{15, 3.5}}) {
        SCOPED_TRACE(c.id);
        FieldingRig rig;
        WicketKeeper& keeper = rig.keeper();
        BowlingController::Inst->StartCoroutine(keeper.TakeStance(c.id));
        if (c.activeAfter == 0.0) {
            EXPECT_EQ(keeper.myStatus, WicketKeeper::Status::Active);
            continue;
        }
        // The change is bracketed by a tenth of a second on either side: stance 8 must still be
        // Ideal at 1.4 s and Active at 1.6 s.
        rig.scene().world().RunFor(c.activeAfter - 0.1);
        EXPECT_EQ(keeper.myStatus, WicketKeeper::Status::Ideal);
        rig.scene().world().RunFor(0.2);
        EXPECT_EQ(keeper.myStatus, WicketKeeper::Status::Active);
    }
}

TEST(WicketKeeperStance, AStanceNumberOutOfRangeGivesNoCrouchOnlyTheStance) {
    // Stance 15 is the highest used above, so 16 tests the first number past it, and -1 the other
    // end. The two-second wait shows that no crouch starts late either.
    for (const int id : {16, -1, 1000}) {
        SCOPED_TRACE(id);
        FieldingRig rig;
        WicketKeeper& keeper = rig.keeper();
        BowlingController::Inst->StartCoroutine(keeper.TakeStance(id));
        EXPECT_EQ(keeper.myStatus, WicketKeeper::Status::Active);
        EXPECT_FALSE(keeper.animator->IsTriggerSet("TakePos"));
        rig.scene().world().RunFor(2.0);
        EXPECT_FLOAT_EQ(keeper.animator->GetFloat("stance"), 0.f);
    }
}

TEST(WicketKeeperStance, TheCrouchOvershootsAndSettlesWhileTheGloveKnockHolds) {
    FieldingRig rig;
    WicketKeeper& keeper = rig.keeper();
    BowlingController::Inst->StartCoroutine(keeper.TakeStance(7));
    EXPECT_EQ(keeper.animator->GetInteger("HandAction"), 41);
    float highest = 0.f;
    for (int frame = 0; frame < 120; ++frame) {
        rig.Step();
        // The peak has to be gathered frame by frame, since the final value of exactly 1 would
        // look the same without an overshoot.
        highest = std::max(highest, keeper.animator->GetFloat("stance"));
    }
    EXPECT_GT(highest, 1.f);
    EXPECT_FLOAT_EQ(keeper.animator->GetFloat("stance"), 1.f);
    // The knock is left at its second half.
    EXPECT_EQ(keeper.animator->GetInteger("HandAction"), 42);
}

TEST(WicketKeeper, HisCelebrationSendsACheerBallUpFromTheMiddleThatIsGoneFiveSecondsLater) {
    FieldingRig rig;
    rig.keeper().ThrowUpBall();
    platform::GameObject* cheer = platform::GameObject::Find("CheerBall(Clone)");
    ASSERT_NE(cheer, nullptr);
    // Checked before any step runs, while the ball is still at its starting point; three steps
    // later it must have risen.
    EXPECT_LT(platform::Magnitude(cheer->transform()->position()), 1e-4f);
    rig.Step(3);
    EXPECT_GT(cheer->transform()->position().y, 0.1f);
    rig.scene().world().RunFor(5.1);
    // Looked up again by name because the object is destroyed by now, so `cheer` must not be used
    // after the wait.
    EXPECT_EQ(platform::GameObject::Find("CheerBall(Clone)"), nullptr);
}
