/*
 * Plays balls into the striker's body and past his bat in a match scene and checks the ruling that
 * follows: leg before, leg bye, an edge or none. The tests set the engine's shared singletons
 * first and move the ball last, because the contact is judged from the state found when the ball
 * arrives. Body contacts go through Strike, which also lets the delayed decision fall before it
 * returns. Results are then read back from GamePlay, Ball, the players and the relayed messages,
 * and each case starts from its own MatchScene so that no ruling carries over.
 */
#include <gtest/gtest.h>

#include "match/MatchScene.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/players/BatsMan.h"
#include "match/players/Bowler.h"
#include "match/players/NonStriker.h"
#include "match/players/WicketKeeper.h"
#include "match/ui/BattingController.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

using namespace Halvex::Cricket::Engine;
using match_test::MatchScene;
using match_test::Setup;
using platform::Vector3;

namespace {

// The striker (at z -20, side-on) has his front leg in line with the stumps, his spine above the LBW zone.

struct Blow {
    // The ball is put at these two places in turn. They share x and height and differ in z by just
    // under 2 m, so the ball comes straight down the pitch into the body.
    Vector3 before, at;
};
// At height 0.9 and nearly on the middle line, this contact meets the leg before conditions unless
// a test takes one of them away.
constexpr Blow kOnTheLeg{{0.05f, 0.9f, -17.8f}, {0.05f, 0.9f, -19.65f}};
// At height 2.5 the ball meets the spine, which cannot be leg before on the client's own
// judgement, so this blow leads to a leg bye.
constexpr Blow kOnTheSpine{{0.f, 2.5f, -18.f}, {0.f, 2.5f, -19.95f}};

// The delivery reaches the striker's body; the pad decision waits 0.02 s of real time.
void Strike(MatchScene& scene, Blow blow) {
    scene.PlaceBall(blow.before);
    // The ball goes live between the two placements, so that the contact at the second one is made
    // by an active ball.
    GamePlay::Inst->ballState = BallState::Active;
    scene.PlaceBall(blow.at);
    // 0.05 s outlasts the 0.02 s wait of the pad decision, so callers can check the ruling as soon
    // as this returns.
    scene.world().RunFor(0.05);
}

}  // namespace

TEST(PadContact, InLineOnTheLegIsLegBeforeWithSlowMotionAndAppeals) {
    MatchScene scene;
    Strike(scene, kOnTheLeg);
    GamePlay& play = *GamePlay::Inst;
    EXPECT_EQ(play.WktTyp, WicketType::lbw);
    // A leg before and a leg bye are kept in separate fields, so the absence of the bye has to be
    // checked on its own.
    EXPECT_EQ(play.runExtraTyp, RunExtraType::none);
    // Both appeal: on their next frame they take the engine's LBWApeal and turn to their appeal.
    scene.Step();
    // The animator may still be blending into the appeal, in which case the name shows up as the
    // next state. Matching by prefix accepts any variant of the appeal.
    const auto appealing = [](const platform::Animator& animator) {
        return animator.GetCurrentStateName().starts_with("LBWAppeal") ||
               animator.GetNextStateName().starts_with("LBWAppeal");
    };
    // The statuses are back at None once the appeal has been taken up, so the animators are what
    // shows that the two are appealing.
    EXPECT_EQ(Bowler::Inst->myStatus, Bowler::Status::None);
    EXPECT_EQ(WicketKeeper::Inst->myStatus, WicketKeeper::Status::None);
    EXPECT_TRUE(appealing(*Bowler::Inst->animator));
    EXPECT_TRUE(appealing(*WicketKeeper::Inst->animator));
    EXPECT_EQ(NonStriker::Inst->anim->GetInteger("Action"), 2);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.2f);
    EXPECT_EQ(BattingController::Inst->cbState, BattingController::ControlButtonState::None);
}

// Each case spoils a single leg before condition and leaves the others met, so a failure points at
// the exclusion named in its text.
TEST(PadContact, ExclusionsMakeItALegByeNeverLegBefore) {
    struct Case {
        const char* why;
        BallExtraType extra;
        bool freeHit;
        int footwork;
        bool lbwZone;
        Blow blow;
    };
    const Case cases[] = {
        {"no-ball", BallExtraType::nb, false, 0, true, kOnTheLeg},
        {"free hit", BallExtraType::none, true, 0, true, kOnTheLeg},
        {"advanced down the pitch", BallExtraType::none, false, 1, true, kOnTheLeg},
        {"outside the LBW zone", BallExtraType::none, false, 0, false, kOnTheLeg},
        {"not a leg", BallExtraType::none, false, 0, true, kOnTheSpine},
    };
    for (const Case& c : cases) {
        MatchScene scene;
        // Row 1 of the deflections is fixed here, so the leg bye does not depend on the choice the
        // scene starts with.
        scene.gs().BKFieldID = 1;
        GamePlay::Inst->ballExtraTyp = c.extra;
        scene.inning().isFreeHit = c.freeHit;
        scene.inning().FootWorkID = c.footwork;
        // Moving the mark 10 m aside takes the zone away from the ball, while the contact itself
        // stays the same blow on the leg as in the other cases.
        if (!c.lbwZone) platform::GameObject::Find("LBWMark")->transform()->SetPosition({10.f, 0.f, -19.f});
        Strike(scene, c.blow);
        EXPECT_EQ(GamePlay::Inst->runExtraTyp, RunExtraType::legbye) << c.why;
        EXPECT_NE(GamePlay::Inst->WktTyp, WicketType::lbw) << c.why;
    }
}

// The choice selects both the deflection and who fields it. A ball sent back up the pitch at 5
// goes to the bowler, and one sent sideways at 4 goes to the keeper, while the other man keeps out
// of it.
TEST(PadContact, LegByeDeflectionAndFielderByTheBallsChoice) {
    struct Case {
        int bkField;
        Vector3 velocity;
        WicketKeeper::Status keeper;
        Bowler::Status bowler;
    };
    const Case cases[] = {
        {0, {0.f, 0.f, 5.f}, WicketKeeper::Status::None, Bowler::Status::GoingToField},
        {1, {-4.f, 0.f, 0.f}, WicketKeeper::Status::Fielding, Bowler::Status::Ideal},
        {2, {4.f, 0.f, 0.f}, WicketKeeper::Status::Fielding, Bowler::Status::Ideal},
        // A choice below the table is fielded as the first row.
        {-3, {0.f, 0.f, 5.f}, WicketKeeper::Status::None, Bowler::Status::GoingToField},
    };
    for (const Case& c : cases) {
        MatchScene scene;
        scene.gs().BKFieldID = c.bkField;
        Strike(scene, kOnTheSpine);
        // The velocity is read straight after the decision, and the tolerance of 0.2 leaves room
        // for what physics has changed by then.
        const Vector3 v = Ball::Inst->body->velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 0.2f) << c.bkField;
        EXPECT_NEAR(v.z, c.velocity.z, 0.2f) << c.bkField;
        EXPECT_EQ(GamePlay::Inst->ReceivedInjuryBoneTag, "SPINE");
        // The two men take up their roles later than the ball is deflected, so their statuses are
        // read after a further 1.1 s.
        scene.world().RunFor(1.1);
        EXPECT_EQ(WicketKeeper::Inst->myStatus, c.keeper) << c.bkField;
        EXPECT_EQ(Bowler::Inst->myStatus, c.bowler) << c.bkField;
    }
}

TEST(PadContact, LegByeIntoTheFieldIsLaunchedAfterTheScan) {
    MatchScene scene;
    // Choice 3 lies just past the fixed deflections 0 to 2 and sends the ball into the field as if
    // it had been struck.
    scene.gs().BKFieldID = 3;
    scene.gs().LegByeHitDirAngle = 60;
    Strike(scene, kOnTheSpine);
    // The launch waits for the scan of the field, and twelve more frames give it time to finish.
    scene.Step(12);
    GamePlay& play = *GamePlay::Inst;
    EXPECT_EQ(play.ballState, BallState::Active);
    // The bat never touched the ball, yet the striker counts as having hit it, with a timing of
    // EGood.
    EXPECT_TRUE(BatsMan::Inst->isHitted);
    EXPECT_EQ(play.ShotTimimgTyp, BatsmanHitSelType::EGood);
    const Vector3 v = Ball::Inst->body->velocity();
    // The fixed deflections have a speed of 5 at most, so anything above that must come from a
    // real launch.
    EXPECT_GT(platform::Magnitude(v), 5.f);
    // Off towards the scanner's yaw of 60 degrees: +x and +z.
    EXPECT_GT(v.x, 0.f);
    EXPECT_GT(v.z, 0.f);
}

TEST(PadContact, IgnoredAfterAnEdgeAndOncePerBall) {
    {
        MatchScene scene;
        // The edge is flagged before the ball reaches the leg, which makes the contact one that
        // must be ignored.
        Ball::Inst->isCut = true;
        Strike(scene, kOnTheLeg);
        EXPECT_EQ(GamePlay::Inst->runExtraTyp, RunExtraType::none);
        EXPECT_EQ(GamePlay::Inst->WktTyp, WicketType::none);
    }
    {
        MatchScene scene;
        Strike(scene, kOnTheLeg);
        ASSERT_EQ(GamePlay::Inst->WktTyp, WicketType::lbw);
        const int relays = static_cast<int>(scene.Relays("LB").size());
        // The second blow is on the spine, where a fresh decision would give a leg bye and could
        // add a relay. An unchanged count and no bye show that the first ruling closed the ball.
        Strike(scene, kOnTheSpine);
        EXPECT_EQ(GamePlay::Inst->runExtraTyp, RunExtraType::none);
        EXPECT_EQ(static_cast<int>(scene.Relays("LB").size()), relays);
    }
}

// Online against a human, the batting client decides and sends one message, while the fielding
// client does neither by itself. Practice decides without sending anything.
TEST(PadContact, LegByeRelayedOnlyAgainstAHumanByTheBattingClient) {
    struct Case {
        match_test::Setup setup;
        std::size_t relays;
        bool decided;
    };
    const Case cases[] = {
        {{.mode = GameMode::Practice}, 0, true},
        {{.mode = GameMode::Online, .myBatting = true, .playingRobot = false}, 1, true},
        {{.mode = GameMode::Online, .myBatting = false, .playingRobot = false}, 0, false},
    };
    for (const Case& c : cases) {
        MatchScene scene(c.setup);
        scene.gs().BKFieldID = 1;
        Strike(scene, kOnTheSpine);
        ASSERT_EQ(scene.Relays("LB").size(), c.relays);
        if (c.relays) {
            EXPECT_EQ(scene.Relays("LB")[0]["tag"], "SPINE");
        }
        EXPECT_EQ(GamePlay::Inst->runExtraTyp == RunExtraType::legbye, c.decided);
    }
}

// The mark is moved away and the ball meets the spine, so the client's own judgement would refuse
// a leg before on both grounds. A wicket can therefore come from the opponent's report alone, and
// footwork 1 still overrules it.
TEST(PadContact, OpponentsReportedLegBeforeHoldsUnlessTheBatsmanAdvanced) {
    for (const int footwork : {0, 1}) {
        MatchScene scene;
        GamePlay::Inst->isReceivedLBW = true;
        scene.inning().FootWorkID = footwork;
        platform::GameObject::Find("LBWMark")->transform()->SetPosition({10.f, 0.f, -19.f});
        Strike(scene, kOnTheSpine);
        EXPECT_EQ(GamePlay::Inst->WktTyp == WicketType::lbw, footwork == 0);
    }
}

// The first case meets all the conditions for an edge, and the later ones break one each: the
// timing, the draw, the stroke or the legality of the ball.
TEST(EdgeZone, EdgeOnlyOffARealStrokeWithoutPerfectTiming) {
    struct Case {
        const char* why;
        int cutId;
        int shotId;
        BatsmanHitSelType timing;
        BallExtraType extra;
        bool cut;
    };
    const Case cases[] = {
        {"edge", 1, 12, BatsmanHitSelType::EGood, BallExtraType::none, true},
        {"perfect timing", 1, 12, BatsmanHitSelType::Perfect, BallExtraType::none, false},
        {"no edge drawn", 0, 12, BatsmanHitSelType::EGood, BallExtraType::none, false},
        {"dummy stroke", 1, 0, BatsmanHitSelType::EGood, BallExtraType::none, false},
        {"no-ball", 1, 12, BatsmanHitSelType::Late, BallExtraType::nb, false},
    };
    for (const Case& c : cases) {
        MatchScene scene;
        // The timing is the case's own, not the bands the ball's ground follower passes.
        GamePlay::Inst->SetTimingTrigger(false);
        scene.gs().CutID = c.cutId;
        BatsMan::Inst->ShotID = c.shotId;
        GamePlay::Inst->ShotTimimgTyp = c.timing;
        GamePlay::Inst->ballExtraTyp = c.extra;
        // The flag starts at the opposite of the expected result, so both outcomes require the
        // engine to write it and neither can pass by being left alone.
        Ball::Inst->isCut = !c.cut;
        Ball::Inst->isGrounded = true;
        BatsMan::Inst->batRange->SetEnabled(true);
        // Beside the pads, into the striker's reach just in front of him.
        scene.PlaceBall({1.5f, 1.5f, -15.f});
        scene.PlaceBall({1.5f, 1.5f, -19.6f});
        EXPECT_EQ(Ball::Inst->isCut, c.cut) << c.why;
        // An edge lifts the ball off the ground state, which was set to true above to make the
        // change visible.
        if (c.cut) {
            EXPECT_FALSE(Ball::Inst->isGrounded);
        }
    }
}
