/*
 * Scores balls without playing them: the outcome fields are written straight into GamePlay, the
 * local end-of-ball process runs, and the innings data, score strip, umpire and quest reports are
 * checked. Further tests cover the match result, the robot's strength draws and the simulated
 * overs, which add up many balls in one call. Random results are either pinned by queued draws,
 * whose order must follow the order in which the engine consumes them, or repeated and checked
 * against a range. State lives in singletons, so a test works inside the scene it has just built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match/MatchScene.h"
#include "match/engine/GamePlay.h"
#include "match/engine/PitchMark.h"
#include "match/players/Umpire.h"
#include "match/ui/HighLightEffect.h"
#include "match/ui/ScoreBoard.h"

using namespace Halvex::Cricket::Engine;
using match_test::MatchScene;

namespace {

// One ball as the end of ball leaves it for the scoring.
struct Ball {
    BallType runs = BallType::Dot;
    BallExtraType extra = BallExtraType::none;
    RunExtraType bye = RunExtraType::none;
    WicketType wicket = WicketType::none;
    // Passed on as GS::isOneBounce; it matters once the innings' NBWarning has reached 2.
    bool shortPitched = false;
};

// What the innings shows after the ball.
struct Line {
    // Expected last entry of the over strip, or "(over)" when the ball completed the over and
    // emptied it.
    const char* label;
    // Running totals after the ball, not what the ball added.
    int score, wicket, overs, overBalls;
    bool freeHit, blockField, finished;
};

// Writes every outcome field, defaults included, so nothing is left over from the ball before.
// Anything else the scoring reads, such as NBWarning, must be set by the test.
void Score(const Ball& ball) {
    GamePlay& play = *GamePlay::Inst;
    play.ballTyp = ball.runs;
    play.ballExtraTyp = ball.extra;
    play.runExtraTyp = ball.bye;
    play.WktTyp = ball.wicket;
    GS::Inst->isOneBounce = ball.shortPitched;
    play.BallResetProcessLocal();
}

// Plays the balls in order within one innings, so each line builds on those before it and
// inserting a ball shifts the totals that follow.
void PlayBalls(MatchScene& scene, const std::vector<std::pair<Ball, Line>>& balls) {
    int index = 0;
    for (const auto& [ball, line] : balls) {
        Score(ball);
        const MatchData& m = scene.inning();
        const std::vector<std::string>& strip = ScoreBoard::Inst->overStrip;
        // A ball that completes the over clears the strip instead of adding its label.
        const std::string shown = strip.empty() ? std::string("(over)") : strip.back();
        EXPECT_EQ(shown, line.label) << "ball " << index;
        EXPECT_EQ(m.score, line.score) << "ball " << index;
        EXPECT_EQ(m.wicket, line.wicket) << "ball " << index;
        EXPECT_EQ(m.overs, line.overs) << "ball " << index;
        EXPECT_EQ(m.overBalls, line.overBalls) << "ball " << index;
        EXPECT_EQ(m.isFreeHit, line.freeHit) << "ball " << index;
        EXPECT_EQ(m.isBlockField, line.blockField) << "ball " << index;
        EXPECT_EQ(m.isFinished, line.finished) << "ball " << index;
        ++index;
    }
}

}  // namespace

TEST(LocalScoring, RunsExtrasFreeHitsAndTheOver) {
    MatchScene scene({.overs = 3});
    // A wide or no-ball adds one run to those taken and leaves overBalls alone: "2wd" moves the
    // score from 2 to 5 and "1nb" from 8 to 10. The six other balls, leg byes among them, complete
    // the over, which turns 0.5 into 1.0.
    PlayBalls(
        scene,
        {
            {{.runs = BallType::One}, {"1", 1, 0, 0, 1, false, false, false}},
            {{}, {"0", 1, 0, 0, 2, false, false, false}},
            {{.extra = BallExtraType::wd}, {"wd", 2, 0, 0, 2, false, false, false}},
            {{.runs = BallType::Two, .extra = BallExtraType::wd}, {"2wd", 5, 0, 0, 2, false, false, false}},
            // A no-ball with even runs gives a free hit with the field blocked; with odd runs the field stays open.
            {{.runs = BallType::Two, .extra = BallExtraType::nb}, {"2nb", 8, 0, 0, 2, true, true, false}},
            {{.runs = BallType::One, .extra = BallExtraType::nb}, {"1nb", 10, 0, 0, 2, true, false, false}},
            // A wide leaves the free hit in force; the next legal ball ends it.
            {{.extra = BallExtraType::wd}, {"wd", 11, 0, 0, 2, true, false, false}},
            {{.runs = BallType::Four}, {"4", 15, 0, 0, 3, false, false, false}},
            {{.runs = BallType::Two, .bye = RunExtraType::legbye}, {"2lb", 17, 0, 0, 4, false, false, false}},
            {{.bye = RunExtraType::legbye}, {"0", 17, 0, 0, 5, false, false, false}},
            {{.runs = BallType::Six}, {"(over)", 23, 0, 1, 0, false, false, false}},
        });
    EXPECT_EQ(scene.inning().bowlingType, BowlingType::Spiner);
    EXPECT_FLOAT_EQ(PitchMark::Inst->MaxClapZ, -5.f);
    // The over's end reached the banners, which took it (no "OVER" banner in a first innings).
    scene.Step();
    EXPECT_FALSE(scene.gs().isLastBallOfOver);
    // Asserted rather than expected, because calling back() on an empty list is undefined.
    ASSERT_FALSE(HighLightEffect::Inst->shownTags.empty());
    EXPECT_EQ(HighLightEffect::Inst->shownTags.back(), "6");
}

// A catch drops the run, so the first ball leaves the score at 0, while the run-out adds its 1.
// The second wicket finishes the one-over innings after two balls.
TEST(LocalScoring, WicketsAndTheEndOfAShortInnings) {
    MatchScene scene({.overs = 1});
    PlayBalls(scene,
              {
                  {{.runs = BallType::One, .wicket = WicketType::caught}, {"w", 0, 1, 0, 1, false, false, false}},
                  // A run-out keeps the runs completed.
                  {{.runs = BallType::One, .wicket = WicketType::runout}, {"1w", 1, 2, 0, 2, false, false, true}},
              });
    EXPECT_TRUE(scene.gs().isLastBallOfING);
}

// One run plus the no-ball makes 2, then two plus one makes 5. The wicket stands and the label
// shows it instead of the no-ball. Odd runs now block the field and even runs leave it open, the
// opposite of a no-ball without a run-out.
TEST(LocalScoring, RunOutOnANoBallReversesTheFreeHitParity) {
    MatchScene scene({.overs = 3});
    PlayBalls(scene, {
                         {{.runs = BallType::One, .extra = BallExtraType::nb, .wicket = WicketType::runout},
                          {"1w", 2, 1, 0, 0, true, true, false}},
                         {{.runs = BallType::Two, .extra = BallExtraType::nb, .wicket = WicketType::runout},
                          {"2w", 5, 2, 0, 0, true, false, false}},
                     });
}

TEST(LocalScoring, SecondShortBallOfTheOverIsANoBallThatCancelsACatch) {
    MatchScene scene({.overs = 3});
    // At 2, the next short-pitched ball is scored as a no-ball even though its extra type is none.
    scene.inning().NBWarning = 2;
    PlayBalls(scene, {
                         {{.runs = BallType::One, .wicket = WicketType::caught, .shortPitched = true},
                          {"1nb", 2, 0, 0, 0, true, false, false}},
                     });
    // The cancelled catch is also written back to GamePlay, so later readers of WktTyp see no
    // wicket; the run taken still counts, hence 1 + 1 = 2.
    EXPECT_EQ(GamePlay::Inst->WktTyp, WicketType::none);
    // Set again so that the second ball meets the same condition whatever the first one did to the
    // count.
    scene.inning().NBWarning = 2;
    // A run-out survives the no-ball: the score rises by the extra alone, from 2 to 3, and zero
    // runs count as even, so the field stays open.
    PlayBalls(scene, {
                         {{.wicket = WicketType::runout, .shortPitched = true}, {"w", 3, 1, 0, 0, true, false, false}},
                     });
    EXPECT_EQ(Umpire::Inst->animator->GetInteger("RONB"), 1);
}

// Nine wickets on nine legal balls pass the single over the scene was set up with, and the innings
// still goes on; the tenth wicket is what ends it.
TEST(LocalScoring, EndlessGoesOnUntilTheTenthWicket) {
    MatchScene scene({.mode = GameMode::Endless, .overs = 1});
    for (int i = 0; i < 9; ++i) Score({.wicket = WicketType::w});
    EXPECT_FALSE(scene.inning().isFinished);
    EXPECT_EQ(scene.inning().overs, 1);
    Score({.wicket = WicketType::lbw});
    EXPECT_TRUE(scene.inning().isFinished);
}

// While the user bats, each ball sends a report, and losing a wicket counts 0 under "wkt". While
// the user bowls, runs conceded send nothing and a wicket taken counts 1. The blocks end the first
// scene before the second one sets up the shared state again.
TEST(LocalScoring, QuestCountsForTheUsersSide) {
    {
        MatchScene scene({.myBatting = true, .overs = 3});
        // Reports are counted from here, so those sent during setup do not disturb the indices.
        const std::size_t before = scene.QuestReports().size();
        Score({.runs = BallType::Three});
        Score({.wicket = WicketType::w});
        const auto reports = scene.QuestReports();
        // Stops the test on a wrong count, since the lines below index into the list.
        ASSERT_EQ(reports.size() - before, 2u);
        EXPECT_EQ(reports[before]["run"], 3);
        EXPECT_EQ(reports[before + 1]["run"], 0);
        EXPECT_EQ(reports[before + 1]["wkt"], 0);
    }
    {
        MatchScene scene({.myBatting = false, .overs = 3});
        const std::size_t before = scene.QuestReports().size();
        Score({.runs = BallType::Three});
        Score({.wicket = WicketType::caught});
        const auto reports = scene.QuestReports();
        ASSERT_EQ(reports.size() - before, 1u);
        EXPECT_EQ(reports[before]["wkt"], 1);
        EXPECT_EQ(reports[before]["gt"], static_cast<int>(GameMode::Practice));
    }
}

TEST(LocalScoring, UmpireSignalsTheBallOrAsksForTheNextAtOnce) {
    MatchScene scene({.overs = 3});
    // Fixes the next integer draw at 0 so the outcome does not hang on the seeded sequence.
    scene.random().ForceInts({0});
    Score({.runs = BallType::One});
    EXPECT_EQ(Umpire::Inst->_myStatus, Umpire::Status::Ideal);
    EXPECT_EQ(scene.newBallRequests(), 1);
    Score({.runs = BallType::Four});
    EXPECT_TRUE(Umpire::Inst->animator->IsTriggerSet("F1"));
    // Still 1: the request for the next ball waits until the four has been signalled, whereas the
    // single asked for it at once.
    EXPECT_EQ(scene.newBallRequests(), 1);
    // The signal's clip ends with OnFinishAction, and the next ball is asked for a second later.
    EXPECT_TRUE(scene.RunUntil([&] { return scene.newBallRequests() == 2; }, 5.0));
}

// The current innings is the second one and prevInningInfo the first. The same 20 and 21 is a win
// if the user bats second and a loss if the user batted first.
TEST(LocalResult, FromTheUsersSide) {
    struct Case {
        int first, second;
        bool userBatsSecond;
        const char* result;
    };
    const Case cases[] = {{20, 21, true, "win"},
                          {20, 19, true, "lose"},
                          {20, 21, false, "lose"},
                          {20, 19, false, "win"},
                          {20, 20, true, "tie"}};
    for (const Case& c : cases) {
        MatchScene scene;
        scene.gs().prevInningInfo = std::make_shared<MatchData>();
        scene.gs().prevInningInfo->score = c.first;
        scene.inning().score = c.second;
        scene.inning().isMyBatting = c.userBatsSecond;
        EXPECT_EQ(GamePlay::Inst->GetWinConditions(), c.result);
    }
}

namespace {

// Turns a fresh scene into a chase by filling in just what the strength draws need: the first
// score, the second-innings flag and the overs.
void SecondInningsAgainst(MatchScene& scene, int firstScore, int overs) {
    scene.gs().prevInningInfo = std::make_shared<MatchData>();
    scene.gs().prevInningInfo->score = firstScore;
    scene.inning().isSecondInning = true;
    scene.inning().targetOvers = overs;
}

}  // namespace

// The ranges exclude the high end. The scores sit in pairs on either side of a band's edge: over
// three overs the bands change above 50, 30 and 20, and over one or two overs above 25, 15 and 10.
// So 31 in three overs draws 1 or 2, while 30 draws 0 or 1.
TEST(RobotStrength, BattingByTheScoreToChase) {
    struct Case {
        int firstScore, overs;
        int low, high;
    };
    const Case cases[] = {
        {51, 3, 2, 5}, {50, 3, 1, 3}, {31, 3, 1, 3}, {30, 3, 0, 2}, {21, 3, 0, 2}, {20, 3, 0, 1},
        {26, 2, 2, 5}, {25, 1, 1, 3}, {16, 1, 1, 3}, {15, 1, 0, 2}, {11, 2, 0, 2}, {10, 1, 0, 1},
    };
    for (const Case& c : cases) {
        MatchScene scene;
        SecondInningsAgainst(scene, c.firstScore, c.overs);
        // The index is random within its band, so repeated draws are needed to catch one that
        // leaves it.
        for (int draw = 0; draw < 30; ++draw) {
            const int index = GamePlay::Inst->BattingSmartness();
            EXPECT_GE(index, c.low) << c.firstScore << "/" << c.overs;
            EXPECT_LT(index, c.high) << c.firstScore << "/" << c.overs;
            // The draw is also stored, and the simulated overs later read the strength from this
            // field.
            EXPECT_EQ(GamePlay::Inst->robotSmartnessIndex, index);
        }
    }
    // A first innings has no score to chase, so the index comes from one fixed range, 1 to 4 with
    // both ends included.
    MatchScene first;
    for (int draw = 0; draw < 40; ++draw) {
        const int index = GamePlay::Inst->BattingSmartness();
        EXPECT_GE(index, 1);
        EXPECT_LE(index, 4);
    }
}

// The band follows runs per over: 60 in three overs is 20 and draws 0 or 1, 45 is 15 and draws 1
// or 2, 30 is 10 and draws 2 or 3. Above 20, as with 63 in three overs, the range widens to 0 to 3
// instead of dropping further. A first score of 0 falls into the lowest band.
TEST(RobotStrength, BowlingByTheRateToBeat) {
    struct Case {
        int firstScore, overs;
        int low, high;
    };
    const Case cases[] = {{50, 1, 0, 4}, {63, 3, 0, 4}, {60, 3, 0, 2}, {45, 3, 1, 3},
                          {30, 3, 2, 4}, {17, 3, 3, 5}, {0, 1, 3, 5}};
    for (const Case& c : cases) {
        MatchScene scene;
        SecondInningsAgainst(scene, c.firstScore, c.overs);
        for (int draw = 0; draw < 30; ++draw) {
            const int index = GamePlay::Inst->BowlingSmartness();
            EXPECT_GE(index, c.low) << c.firstScore << "/" << c.overs;
            EXPECT_LT(index, c.high) << c.firstScore << "/" << c.overs;
        }
    }
}

TEST(SimulatedOvers, ADrawOfExactlySixScoresASix) {
    MatchScene scene({.myBatting = true, .overs = 3});
    // Per ball: the run draw, then the wicket draw (a chance of 0 never takes a wicket).
    scene.random().ForceFloats({6.f, 5.999f, 0.f, 3.5f});
    scene.random().ForceInts({0, 0, 0, 0});
    // Simulates four balls with runs drawn from 0 to 6 and a wicket chance of 0. A draw of 5.999
    // also scores six, while 3.5 scores 3, so the total is 15.
    GamePlay::Inst->CalculateScore(4, {0.f, 6.f, 0.f});
    EXPECT_EQ(scene.inning().score, 6 + 6 + 0 + 3);
    // The simulated balls are summed up in one report, which is why the last entry holds the
    // totals.
    const platform::Json report = scene.QuestReports().back();
    EXPECT_EQ(report["six"], 2);
    EXPECT_EQ(report["four"], 0);
    EXPECT_EQ(report["run"], 15);
}

// The streak starts afresh after every third wicket, so six in a row make two hat-tricks and not
// four. Two pairs split by a ball without a wicket make none.
TEST(SimulatedOvers, HatTricksAreThreeWicketsOnConsecutiveBalls) {
    struct Case {
        std::vector<int> wicketBalls;  // of six simulated balls
        int hatTricks;
    };
    const Case cases[] = {
        {{0, 1, 2}, 1}, {{0, 1, 3}, 0}, {{2, 3, 4}, 1}, {{0, 1, 2, 3, 4, 5}, 2}, {{1, 2, 4, 5}, 0}, {{}, 0},
    };
    for (const Case& c : cases) {
        // Endless mode keeps the innings open for all six balls; a one-over practice innings would
        // stop at the second wicket. The user bowls, so the wickets count in the report.
        MatchScene scene({.mode = GameMode::Endless, .myBatting = false, .overs = 1});
        for (int ball = 0; ball < 6; ++ball) {
            const bool wicket = std::find(c.wicketBalls.begin(), c.wicketBalls.end(), ball) != c.wicketBalls.end();
            // Queued ball by ball in the order the simulation draws: first the runs, then the
            // wicket.
            scene.random().ForceFloats({1.f});
            // A chance of 50 takes the wicket on a draw below 50.
            scene.random().ForceInts({wicket ? 10 : 90});
        }
        GamePlay::Inst->CalculateScore(6, {1.f, 1.f, 50.f});
        const platform::Json report = scene.QuestReports().back();
        EXPECT_EQ(report["wkt"], static_cast<int>(c.wicketBalls.size()));
        EXPECT_EQ(report["htk"], c.hatTricks);
    }
}

TEST(SimulatedOvers, TheRestOfTheInningsByStrengthUntilItEnds) {
    MatchScene scene({.myBatting = true, .overs = 1});
    // Two balls are already bowled, so four remain to be simulated before the over and the innings
    // end.
    scene.inning().overBalls = 2;
    GamePlay::Inst->robotSmartnessIndex = 9;  // outside the table: every ball a dot
    GamePlay::Inst->AutoPlayBatting();
    EXPECT_EQ(scene.inning().score, 0);
    EXPECT_EQ(scene.inning().overs, 1);
    EXPECT_EQ(scene.inning().overBalls, 0);
    EXPECT_TRUE(scene.inning().isFinished);
    // One request for the whole simulated stretch, not one for each ball.
    EXPECT_EQ(scene.newBallRequests(), 1);
}

TEST(SimulatedOvers, StopsWhenTheInningsIsOver) {
    MatchScene scene({.myBatting = false, .overs = 1});
    // Every ball a wicket: two wickets end a one-over practice innings.
    GamePlay::Inst->robotSmartnessIndex = 0;
    // A draw of 0 lies below the chance of 100, so each ball played takes a wicket. Draws are
    // queued for all six, but the innings ends after two.
    scene.random().ForceInts({0, 0, 0, 0, 0, 0});
    GamePlay::Inst->CalculateScore(6, {0.f, 5.f, 100.f});
    EXPECT_EQ(scene.inning().wicket, 2);
    EXPECT_EQ(scene.inning().overBalls, 2);
    EXPECT_EQ(scene.newBallRequests(), 1);
}
