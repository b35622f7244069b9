// What seeded practice matches add up to, the scripted player pressing Hit at a set moment: a well-timed
// player outscores a badly-timed one, and the balls of a small seeded set see the stumps hit, the pads hit in
// front, catches in the field and behind, run-outs, stumpings and wides.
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
};

Sides Play(PressTiming timing, std::uint64_t firstSeed, int matches, int overs = 1) {
    Sides sides;
    for (int i = 0; i < matches; ++i) {
        const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(i);
        testing_support::GameWorld game(nullptr, seed);
        game.Boot();
        LocalMatch match(overs, seed, timing);
        match.onBall = [&sides](const BallRecord& ball) {
            (ball.userBatting ? sides.user : sides.robot).Add(ball);
            sides.both.Add(ball);
        };
        const local_match::Outcome outcome = match.Play(game.world().engine(), 2400.0);
        EXPECT_TRUE(outcome.finished) << "seed " << seed;
    }
    return sides;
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
    const auto wickets = [](const MatchStats& side) {
        int out = 0;
        for (const char* kind : MatchStats::kDismissals) out += side.Dismissals(kind);
        return out;
    };
    EXPECT_LE(wickets(perfect.user), wickets(late.user)) << wickets(perfect.user) << " against " << wickets(late.user);
}

TEST(PracticeStatistics, DismissalsOfManyKindsAndWidesOccurOverASeededSet) {
    // Three-over innings, so that each side bats long enough for the rarer kinds.
    const Sides random = Play(PressTiming::Random, 1, 5, 3);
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
