// What seeded practice matches add up to, the scripted player pressing Hit at a set moment: a well-timed
// player outscores a badly-timed one, his innings and the robot's read as cricket (a few runs an over, most
// wickets caught, few run-outs, leg byes run now and then), and the balls of a small seeded set see the stumps hit, the
// pads hit in front, catches in the field and behind, run-outs, stumpings and wides.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/LocalMatch.h"
#include "app/MatchStats.h"
#include "app/ScriptedPlayer.h"
#include "support/GameWorld.h"

using local_match::BallRecord;
using local_match::LocalMatch;
using local_match::MatchStats;
using scripted::PressTiming;

namespace {

struct Sides {
    MatchStats user;
    MatchStats robot;
    MatchStats both;
    // Leg byes run, and of them those whose runs the score did not gain in full.
    int legByesRun = 0;
    int legByesMiscounted = 0;
};

Sides Play(PressTiming timing, std::uint64_t firstSeed, int matches, int overs = 1) {
    Sides sides;
    for (int i = 0; i < matches; ++i) {
        const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(i);
        testing_support::GameWorld game(nullptr, seed);
        game.Boot();
        LocalMatch match(overs, seed, timing);
        int lastInning = 0;
        int lastScore = 0;
        match.onBall = [&sides, &lastInning, &lastScore](const BallRecord& ball) {
            (ball.userBatting ? sides.user : sides.robot).Add(ball);
            sides.both.Add(ball);
            const int before = ball.inning == lastInning ? lastScore : 0;
            if (ball.extra == "legbye" && ball.runs > 0) {
                ++sides.legByesRun;
                if (ball.score - before != ball.runs) ++sides.legByesMiscounted;
            }
            lastInning = ball.inning;
            lastScore = ball.score;
        };
        const local_match::Outcome outcome = match.Play(game.world().engine(), 2400.0);
        EXPECT_TRUE(outcome.finished) << "seed " << seed;
    }
    return sides;
}

int Wickets(const MatchStats& side) {
    int out = 0;
    for (const char* kind : MatchStats::kDismissals) out += side.Dismissals(kind);
    return out;
}

}  // namespace

TEST(PracticeStatistics, AWellTimedPlayerOutscoresABadlyTimedOne) {
    const Sides perfect = Play(PressTiming::Perfect, 1, 3);
    const Sides late = Play(PressTiming::Late, 1, 3);
    ASSERT_GT(perfect.user.legalBalls, 0);
    ASSERT_GT(late.user.legalBalls, 0);
    EXPECT_GT(perfect.user.RunsPerOver(), 2.0 * late.user.RunsPerOver())
        << perfect.user.RunsPerOver() << " against " << late.user.RunsPerOver();
    // A well-timed player is caught in the deep now and then, but a badly-timed one loses his wicket at least as
    // often: edged behind, bowled, or stumped after missing down the track.
    EXPECT_LE(Wickets(perfect.user), Wickets(late.user)) << Wickets(perfect.user) << " against " << Wickets(late.user);
    // One who goes down the pitch and misses is stumped.
    EXPECT_GT(late.user.Dismissals("stumped"), 0);
}

TEST(PracticeStatistics, AWellTimedInningsAndTheRobotsReadAsCricket) {
    const Sides perfect = Play(PressTiming::Perfect, 1, 12, 3);
    const MatchStats& user = perfect.user;
    const MatchStats& robot = perfect.robot;
    ASSERT_GT(user.deliveries, 0);
    ASSERT_GT(robot.deliveries, 0);
    // A few runs an over, and a wicket now and then rather than every few balls.
    EXPECT_GT(user.RunsPerOver(), 5.0);
    EXPECT_LT(user.RunsPerOver(), 14.0);
    const int out = Wickets(user);
    ASSERT_GT(out, 0);
    EXPECT_GT(user.legalBalls, 10 * out) << user.legalBalls << " balls, " << out << " wickets";
    // He calls his runs: run-outs and stumpings are a minority of his wickets, catches the largest share.
    const int caught = user.Dismissals("caught") + user.Dismissals("caught behind");
    const int short_ = user.Dismissals("run out") + user.Dismissals("stumped");
    EXPECT_LT(3 * short_, out) << short_ << " run out or stumped of " << out;
    EXPECT_GE(caught, short_) << caught << " caught against " << short_ << " run out or stumped";
    EXPECT_GT(caught, 0);
    // Boundaries are frequent but far from every other ball.
    EXPECT_LT(user.byRuns[4], user.deliveries / 4) << user.byRuns[4] << " fours in " << user.deliveries;
    // The robot is not out every few balls, and not two times in three caught off an edge (most edges go down
    // before the keeper). He scores a few runs an over, and his runs between the wickets end in a run-out now
    // and then, not in most of his wickets.
    const int robotOut = Wickets(robot);
    EXPECT_GT(robot.legalBalls, 7 * robotOut) << robot.legalBalls << " balls, " << robotOut << " wickets";
    EXPECT_LT(robot.Dismissals("caught behind"), 0.6 * robotOut)
        << robot.Dismissals("caught behind") << " of " << robotOut;
    EXPECT_GT(robot.RunsPerOver(), 5.0);
    EXPECT_LT(3 * robot.Dismissals("run out"), robotOut) << robot.Dismissals("run out") << " run out of " << robotOut;
    // A leg bye that has gone clear of the keeper and the bowler is run, and scored as leg byes.
    EXPECT_GT(perfect.legByesRun, 0);
    EXPECT_EQ(perfect.legByesMiscounted, 0) << "of " << perfect.legByesRun << " leg byes run";
}

TEST(PracticeStatistics, DismissalsOfManyKindsAndWidesOccurOverASeededSet) {
    // Three-over innings, so that each side bats long enough for the rarer kinds. Run-outs are rare (about one
    // match in ten has one, the robot's mostly), so the set is five matches that hold one.
    const Sides random = Play(PressTiming::Random, 26, 5, 3);
    for (const char* kind : {"bowled", "lbw", "caught", "caught behind", "run out", "stumped"}) {
        EXPECT_GT(random.both.Dismissals(kind), 0) << kind;
    }
    EXPECT_GT(random.both.Extras("wd"), 0);
    EXPECT_GT(random.both.Extras("legbye"), 0);
    // Sixes are a part of the runs, not most of them.
    EXPECT_LT(random.both.SixShare(), 0.5);
    // The robot's strokes meet the ball before his pads do, at the crease or stepped out down the pitch: pad
    // deflections stay a small part of his deliveries.
    ASSERT_GT(random.robot.deliveries, 0);
    EXPECT_LT(random.robot.Extras("legbye"), 0.15 * random.robot.deliveries)
        << random.robot.Extras("legbye") << " of " << random.robot.deliveries;
    // The player bowling to the robot oversteps now and then, not one ball in ten.
    EXPECT_LT(random.robot.Extras("nb"), 0.06 * random.robot.deliveries)
        << random.robot.Extras("nb") << " of " << random.robot.deliveries;
}
