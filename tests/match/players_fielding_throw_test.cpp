/*
 * Checks what a fielder's throw does to the ball and to the play around it: the end it goes to,
 * its flight, the score, the non-striker and the wide marker. One test lets the animator carry a
 * pick-up through to the throw; most others put the ball in a fielder's hand, call ThrowBack
 * themselves and then step the scene if the flight matters. The batting end lies towards negative
 * z and the bowler's end towards positive z.
 */
#include <gtest/gtest.h>

#include "core/CricketEventManager.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/StumpControler.h"
#include "match/players/BatsMan.h"
#include "match/players/NonStriker.h"
#include "match/players_fielding_rig.h"
#include "match/ui/SpiderCamera.h"

using namespace Halvex::Cricket::Engine;
using fielding_test::FieldingRig;
using platform::Vector3;

namespace {

// A fielder at `at` holding the ball, ready for his throw-back event.
Fielder& HoldingTheBall(FieldingRig& rig, Vector3 at) {
    // Parking moves fielder 1 as well, so he is placed after it. The ball is put 1 m above his
    // feet before he is made its holder.
    rig.ParkFielders();
    Fielder& f = rig.fielder(1);
    rig.PlaceFielder(f, at);
    rig.BallInHand(at + Vector3{0.f, 1.f, 0.f}, false);
    f.SetBallInHand();
    return f;
}

// Distance over the ground only, so a ball still in the air above its target counts as there.
float Flat(Vector3 a, Vector3 b) {
    return platform::Distance(Vector3{a.x, 0.f, a.z}, Vector3{b.x, 0.f, b.z});
}

// Runs until the scripted throw lets the ball go (at the end of its arc) and returns where it was then.
Vector3 EndOfTheArc(FieldingRig& rig) {
    // Call this after the throw has begun, as a ball that is already free ends the run at once.
    // The position is stored before the constraints are checked, so it belongs to the very check
    // that finds the ball free. If 5 s pass first, the result is the last position seen.
    Ball& ball = *Ball::Inst;
    Vector3 last = ball.transform()->position();
    rig.RunUntil(
        [&] {
            last = ball.transform()->position();
            return ball.body->constraints() == platform::RigidbodyConstraints::None;
        },
        5.0);
    return last;
}

}  // namespace

TEST(FielderThrow, AGroundBallIsPickedUpAndThrownToTheBowlersEndWhenThatIsNearer) {
    FieldingRig rig;
    rig.ParkFielders();
    Fielder& f = rig.fielder(1);
    rig.PlaceFielder(f, {5.f, 0.f, 36.f});
    // Set after placing him, because PlaceFielder resets him.
    f.mystatus = Fielder::Status::Active;
    // Past the bowler's stumps, along the ground towards him.
    rig.StrikeBall({5.f, 0.08f, 22.f}, {0.f, 0.f, 10.f}, true);
    // The ball has 14 m to go at 10 m/s, about 1.4 s if it keeps its pace. With 1 s for the
    // pick-up and 0.5 s to the throw-back event that makes 2.9 s, so 4 s leaves room for it to
    // slow down.
    ASSERT_TRUE(rig.RunUntil([&] { return f.mystatus == Fielder::Status::Throwing; }, 4.0));
    EXPECT_TRUE(GamePlay::Inst->isThrowBack);
    EXPECT_FLOAT_EQ(GamePlay::Inst->FOVAnimFactor, -2.f);
    EXPECT_FALSE(f.HoldsBall());
    EXPECT_TRUE(Ball::Inst->_rend->enabled());
    // The bowler runs to his crease point for it, and the ball flies there.
    Bowler& bowler = rig.bowler();
    EXPECT_EQ(bowler.myStatus, Bowler::Status::GoToStump);
    ASSERT_TRUE(bowler.target);
    const Vector3 T = bowler.target->position();
    rig.Step(40);
    EXPECT_LT(Flat(Ball::Inst->transform()->position(), T), 1.5f);
}

TEST(FielderThrow, TheThrowGoesToTheNearerEndAndATieGoesToTheBowlersEnd) {
    struct Case {
        const char* what;
        Vector3 at;
        bool battingEnd;
    };
    // At z = 0 the fielder is square of the pitch and equally far from both ends, which is the
    // tie.
    for (const Case c : {Case{"near the striker", {20.f, 0.f, -35.f}, true},
                         Case{"near the bowler", {20.f, 0.f, 35.f}, false}, Case{"square", {40.f, 0.f, 0.f}, false}}) {
        SCOPED_TRACE(c.what);
        // A new rig for each case, since a ball can be thrown back only once.
        FieldingRig rig;
        rig.keeper().MoveToStump();
        // Cleared before the throw, so that what is read afterwards shows whether the throw wrote
        // it.
        SpiderCamera::Inst->end = "";
        Fielder& f = HoldingTheBall(rig, c.at);
        f.ThrowBack();
        ASSERT_EQ(f.mystatus, Fielder::Status::Throwing);
        EXPECT_EQ(SpiderCamera::Inst->end, c.battingEnd ? "Bat" : "");
        const platform::Transform* target = c.battingEnd ? rig.keeper().target.get() : rig.bowler().target.get();
        ASSERT_NE(target, nullptr);
        const Vector3 T = target->position();
        rig.Step(60);
        EXPECT_LT(Flat(Ball::Inst->transform()->position(), T), 1.5f);
        // He turns to the end he threw to.
        const platform::Handle<StumpControler>& stumps =
            c.battingEnd ? GamePlay::Inst->BattingEnd : GamePlay::Inst->BowlingEnd;
        const Vector3 toStumps = platform::Normalize(stumps->transform()->position() - f.transform()->position());
        // A dot product above 0.99 means he faces within about 8 degrees of the stumps.
        EXPECT_GT(platform::Dot(f.transform()->forward(), toStumps), 0.99f);
    }
}

TEST(FielderThrow, OnOneBounceTheThrowPitchesTenMetresShortOfItsTargetAndRunsOnToIt) {
    FieldingRig rig;
    // Must be set before ThrowBack, which chooses the kind of throw.
    rig.gs().OnePitchID = 1;
    Fielder& f = HoldingTheBall(rig, {20.f, 0.f, 50.f});
    f.ThrowBack();
    ASSERT_TRUE(rig.bowler().target);
    const Vector3 T = rig.bowler().target->position();
    const Vector3 pitched = EndOfTheArc(rig);
    EXPECT_NEAR(Flat(pitched, T), 10.f, 1.f);
    EXPECT_LT(pitched.y, 0.5f);
    // From there the ball runs on under its own weight towards the crease point.
    const Vector3 velocity = Ball::Inst->body->velocity();
    // The ball's vertical speed is left out, as it may be falling or bouncing here. A positive
    // result means that it is moving closer to the crease point over the ground.
    EXPECT_GT(platform::Dot(Vector3{velocity.x, 0.f, velocity.z}, T - pitched), 0.f);
}

TEST(FielderThrow, TheThrowStopsTheNonStrikerUnlessTheyAreRunningAndTheWideIsOff) {
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running);
        FieldingRig rig;
        Fielder& f = HoldingTheBall(rig, {20.f, 0.f, 40.f});
        // Has to follow HoldingTheBall, which turns the run off through BallInHand.
        BatsMan::Inst->iscanRun = running;
        // Starts "Action" at 1, so a 2 afterwards can only come from the throw.
        NonStriker::Inst->OnAction(1);
        GamePlay::Inst->SetWideTrigger(true);
        f.ThrowBack();
        EXPECT_EQ(NonStriker::Inst->anim->GetInteger("Action"), running ? 1 : 2);
        EXPECT_FALSE(GamePlay::Inst->WDTarget1->parent()->gameObject()->activeSelf());
    }
}

TEST(FielderThrow, HoldingTheBallBeyondTheRopeMakesAFourWhateverWasRun) {
    FieldingRig rig;
    Fielder& f = HoldingTheBall(rig, {0.f, 0.f, 106.5f});
    // Two runs are on the board beforehand, so the test sees both the ball type and the run count
    // replaced.
    BatsMan::Inst->completedRun = 2;
    GamePlay::Inst->ballTyp = BallType::Two;
    f.ThrowBack();
    EXPECT_EQ(GamePlay::Inst->ballTyp, BallType::Four);
    EXPECT_EQ(BatsMan::Inst->completedRun, 0);
}

TEST(FielderThrow, TheThrowingAnimationFollowsHowDeepHeStands) {
    struct Case {
        float distance;
        std::initializer_list<int> forced;
        int id;
    };
    // The distances sit on either side of the limits at 40 m and 65 m. Below 40 the id is 1 with
    // nothing forced; from 40 a draw of 4 gives 3 and a draw of 5 gives 1; from 65 draws of 2 and
    // 3 give those same ids.
    const Case cases[] = {
        {39.9f, {}, 1}, {40.f, {4}, 3}, {64.9f, {5}, 1}, {65.f, {2}, 2}, {90.f, {3}, 3},
    };
    FieldingRig rig;
    Fielder& f = rig.fielder(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        f.transform()->SetPosition({0.f, 0.f, c.distance});
        rig.random().ForceInts(c.forced);
        EXPECT_EQ(f.GetThrowID(), c.id);
    }
}

TEST(FielderThrow, TheBallIsThrownBackOncePerBall) {
    FieldingRig rig;
    Fielder& f = HoldingTheBall(rig, {20.f, 0.f, 40.f});
    f.ThrowBack();
    ASSERT_TRUE(GamePlay::Inst->isThrowBack);
    // Moves the ball away from the hand first, so a second throw would start from a different
    // place.
    rig.Step(5);
    const Vector3 inFlight = Ball::Inst->transform()->position();
    // Even back in his hand, a second throw event on the same ball does nothing.
    f.SetBallInHand();
    f.ThrowBack();
    EXPECT_TRUE(f.HoldsBall());
    // No frame runs between the two readings, so the position must match exactly.
    EXPECT_EQ(Ball::Inst->transform()->position(), inFlight);
}
