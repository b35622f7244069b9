/*
 * Checks what happens when the ball meets the stumps or crosses the rope. Most tests place the
 * ball clear of the line, make the ball state Active and then place it again beyond, so the second
 * move is the one that gets judged. A hit or crossing sets the wicket or runs in GamePlay and
 * makes the ball Dead, after which the players' reactions, slow motion, relays, quest reports and
 * score follow. The order of placing and activating is therefore part of each test.
 */
#include <gtest/gtest.h>

#include "core/CricketEventManager.h"
#include "match/MatchScene.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchTimeScale.h"
#include "match/engine/StumpControler.h"
#include "match/players/Bowler.h"
#include "match/players/WicketKeeper.h"
#include "match/ui/HighLightEffect.h"
#include "match/ui/ScoreBoard.h"
#include "platform/time/Time.h"
#include "scenes/CricketWorld.h"

using namespace Halvex::Cricket::Engine;
using match_test::MatchScene;
using match_test::Setup;
using platform::Vector3;

namespace {

// These two points lie on either side of the batting stumps' front, 1 m apart along z; moving from
// the first to the second is the hit.
const Vector3 kInFrontOfStumps{0.f, 0.5f, -20.f};
const Vector3 kInTheStumps{0.f, 0.5f, -21.f};

}  // namespace

TEST(Stumps, DeliveredBallMovedIntoThemByScriptIsBowledUnlessNoBallOrFreeHit) {
    struct Case {
        BallExtraType extra;
        bool freeHit;
        WicketType wicket;
    };
    for (const Case c :
         {Case{BallExtraType::none, false, WicketType::w}, Case{BallExtraType::nb, false, WicketType::none},
          Case{BallExtraType::none, true, WicketType::none}}) {
        MatchScene scene;
        GamePlay& play = *GamePlay::Inst;
        // The ball is placed before it becomes Active, so getting into position is not itself
        // judged.
        scene.PlaceBall(kInFrontOfStumps);
        play.ballState = BallState::Active;
        play.ballExtraTyp = c.extra;
        scene.inning().isFreeHit = c.freeHit;
        scene.PlaceBall(kInTheStumps);
        // Only the wicket depends on the case. For a no-ball or free hit the stumps still break
        // and the ball still ends.
        EXPECT_EQ(play.WktTyp, c.wicket);
        EXPECT_TRUE(play.BattingEnd->isStumpHitted);
        EXPECT_EQ(play.BattingEnd->bailsDown, 1);
        EXPECT_EQ(play.ballState, BallState::Dead);
        // Both appeal: they take the engine's LBWApeal in that same frame and turn to their appeal.
        EXPECT_EQ(Bowler::Inst->myStatus, Bowler::Status::None);
        EXPECT_EQ(WicketKeeper::Inst->myStatus, WicketKeeper::Status::None);
        const auto appealing = [](const platform::Animator& animator) {
            return animator.GetCurrentStateName().starts_with("LBWAppeal") ||
                   animator.GetNextStateName().starts_with("LBWAppeal");
        };
        EXPECT_TRUE(appealing(*Bowler::Inst->animator));
        EXPECT_TRUE(appealing(*WicketKeeper::Inst->animator));
        // Slow motion, climbing back over a second of real time.
        scene.Step();
        EXPECT_LT(platform::Time::timeScale(), 1.f);
        scene.world().RunFor(1.2);
        EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f);
    }
}

TEST(Stumps, BallAlreadyOutLegBeforeIsNeitherBowledNorRunOut) {
    MatchScene scene;
    GamePlay& play = *GamePlay::Inst;
    scene.PlaceBall(kInFrontOfStumps);
    play.ballState = BallState::Active;
    // A wicket decided earlier must survive: lbw stays, the bails stay up and no second dismissal
    // is recorded, yet the ball still becomes Dead.
    play.WktTyp = WicketType::lbw;
    scene.PlaceBall(kInTheStumps);
    EXPECT_EQ(play.WktTyp, WicketType::lbw);
    EXPECT_EQ(play.BattingEnd->bailsDown, 0);
    EXPECT_EQ(play.ballState, BallState::Dead);
}

TEST(Stumps, SecondStumpOfTheSameBallDoesNothingMore) {
    MatchScene scene;
    GamePlay& play = *GamePlay::Inst;
    scene.PlaceBall(kInFrontOfStumps);
    play.ballState = BallState::Active;
    scene.PlaceBall({-0.2f, 0.5f, -21.f});
    // Made Active again by hand, so the Dead state left by the first stump cannot be what stops
    // the second; the count of bails has to stay at 1 regardless.
    play.ballState = BallState::Active;
    scene.PlaceBall({0.2f, 0.5f, -21.f});
    EXPECT_EQ(play.BattingEnd->bailsDown, 1);
}

TEST(Stumps, BowlingEndIgnoresTheBall) {
    MatchScene scene;
    GamePlay& play = *GamePlay::Inst;
    // The same one-metre move as at the batting end, made at the other end, where it must neither
    // break anything nor end the ball.
    scene.PlaceBall({0.f, 0.5f, 22.f});
    play.ballState = BallState::Active;
    scene.PlaceBall({0.f, 0.5f, 21.f});
    EXPECT_FALSE(play.BattingEnd->isStumpHitted);
    EXPECT_EQ(play.BowlingEnd->bailsDown, 0);
    EXPECT_EQ(play.ballState, BallState::Active);
}

TEST(Stumps, ThrowToTheBattingEndBreaksThemAndChecksTheRunOut) {
    MatchScene scene;
    GamePlay& play = *GamePlay::Inst;
    scene.PlaceBall({30.f, 1.f, -5.f});
    // The ball starts as one in a fielder's hand, not a live delivery, so this hit reaches the
    // stumps through the throw's path and not through the bowled case.
    play.ballState = BallState::InHand;
    const Vector3 stumps = play.BattingEnd->transform()->position();
    // The throw is aimed 1 m above the ground at the stumps' own x and z. The flight takes several
    // frames, hence the wait of up to 3 s below.
    play.StartCoroutine(play.SimulateBallPathToCreaseEnd({stumps.x, 1.f, stumps.z}, 8.f, 1.5f, Vector3(0.f), false));
    ASSERT_TRUE(scene.RunUntil([&] { return play.BattingEnd->isStumpHitted; }, 3.0));
    EXPECT_EQ(play.ballState, BallState::Dead);
    EXPECT_GE(play.BattingEnd->bailsDown, 1);
    // The thrown ball was not marked as a direct hit: the keeper's run-out check takes it as one.
    EXPECT_TRUE(WicketKeeper::Inst->isDirectHit);
    EXPECT_TRUE(Ball::Inst->isReceivedFromFielder);
}

TEST(Stumps, DirectHitFlagsAreClearedWhenThePlayersReset) {
    MatchScene scene;
    // Both flags are raised by hand; one left set would carry over into the next ball's run-out
    // check.
    WicketKeeper::Inst->isDirectHit = true;
    Bowler::Inst->isDirectHit = true;
    CricketEventManager::ResetPlayer();
    EXPECT_FALSE(WicketKeeper::Inst->isDirectHit);
    EXPECT_FALSE(Bowler::Inst->isDirectHit);
}

TEST(Stumps, SlowMotionEndingDuringALocalPauseLeavesTheGamePaused) {
    MatchScene scene;
    GamePlay& play = *GamePlay::Inst;
    scene.PlaceBall(kInFrontOfStumps);
    play.ballState = BallState::Active;
    scene.PlaceBall(kInTheStumps);
    MatchTimeScale::SetPaused(true);
    // Runs beyond the second that slow motion takes to climb back. Its end must not write the time
    // scale back to 1 while the pause holds it at 0.
    scene.world().RunFor(1.5);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.f);
}

namespace {

// Runs the ball's ground follower out across the rope from just inside it.
void CrossTheRope(MatchScene& scene, bool grounded) {
    scene.PlaceBall({0.f, 0.5f, CricketWorld::kRopeRadius - 5.f});
    GamePlay::Inst->ballState = BallState::Active;
    // Decides the runs before the rope is reached: true gives four, false gives six.
    Ball::Inst->isGrounded = grounded;
    scene.PlaceBall({0.f, 0.5f, CricketWorld::kRopeRadius + 2.f});
    scene.Step();
}

}  // namespace

TEST(Boundary, GroundedBallIsFourElseSix) {
    struct Case {
        GameMode mode;
        bool myBatting;
        bool grounded;
        BallType runs;
        int quests;
        int relays;
    };
    // A quest report needs Practice mode with the user batting, and a relay goes out in the Online
    // case. The Training crossing still scores but sends neither.
    const Case cases[] = {
        {GameMode::Practice, true, true, BallType::Four, 1, 0},  {GameMode::Practice, true, false, BallType::Six, 1, 0},
        {GameMode::Practice, false, true, BallType::Four, 0, 0}, {GameMode::Online, true, false, BallType::Six, 0, 1},
        {GameMode::Training, true, true, BallType::Four, 0, 0},
    };
    for (const Case& c : cases) {
        MatchScene scene({.mode = c.mode, .myBatting = c.myBatting});
        // The quests are counted as a difference, so reports made while the scene was set up do
        // not matter.
        const std::size_t questsBefore = scene.QuestReports().size();
        CrossTheRope(scene, c.grounded);
        GamePlay& play = *GamePlay::Inst;
        EXPECT_EQ(play.ballTyp, c.runs);
        EXPECT_EQ(play.ballState, BallState::Dead);
        EXPECT_EQ(scene.QuestReports().size() - questsBefore, static_cast<std::size_t>(c.quests));
        if (c.quests > 0) {
            const platform::Json quest = scene.QuestReports().back();
            EXPECT_EQ(quest["six"], c.runs == BallType::Six ? 1 : 0);
            EXPECT_EQ(quest["four"], c.runs == BallType::Four ? 1 : 0);
        }
        const char* ev = c.runs == BallType::Six ? "six" : "four";
        EXPECT_EQ(scene.Relays(ev).size(), static_cast<std::size_t>(c.relays));
        EXPECT_TRUE(HighLightEffect::Inst->isBoundary);
        // The six-distance text is filled for a six and stays empty for a four.
        EXPECT_EQ(ScoreBoard::Inst->SixDistTxt->text().empty(), c.runs == BallType::Four);
    }
}

TEST(Boundary, FirstCrossingEndsTheBallAndLaterOnesAreIgnored) {
    MatchScene scene;
    CrossTheRope(scene, true);
    GamePlay& play = *GamePlay::Inst;
    ASSERT_EQ(play.ballTyp, BallType::Four);
    const std::size_t quests = scene.QuestReports().size();
    // The flag is turned round so that a second judgement would show: it would change the four
    // into a six.
    Ball::Inst->isGrounded = false;
    scene.PlaceBall({0.f, 0.5f, CricketWorld::kRopeRadius - 10.f});
    scene.PlaceBall({0.f, 0.5f, CricketWorld::kRopeRadius + 5.f});
    scene.Step();
    EXPECT_EQ(play.ballTyp, BallType::Four);
    EXPECT_EQ(scene.QuestReports().size(), quests);
}

TEST(Boundary, BallEndsThroughTheUmpireAndTheLocalScoreCountsIt) {
    MatchScene scene;
    CrossTheRope(scene, false);
    // The umpire's routine waits 2 s of real time, the reset 1 s of game time.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.inning().score == 6; }, 4.0));
    // The six counts as one ball of the over and shows as one entry in the over strip, so the
    // score, ball count and strip have to move together.
    EXPECT_EQ(scene.inning().overBalls, 1);
    EXPECT_EQ(ScoreBoard::Inst->overStrip, std::vector<std::string>{"6"});
}
