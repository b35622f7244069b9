// Whole practice matches against the robot, played headless by the scripted player from the toss to the result,
// checked on every ball: one end of ball per delivery, the score as the sum of runs and extras, wickets within
// the innings' limit, six legal balls to an over, each innings ended by its overs, its wickets or the chase, and
// every transform finite on every frame. The same seed plays the same match.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/LocalMatch.h"
#include "core/GS.h"
#include "match/ui/BowlingController.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "support/GameWorld.h"

using local_match::BallRecord;
using local_match::LocalMatch;
using local_match::Outcome;

namespace {

bool Finite(const platform::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const platform::Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// What happened in one match, in order: 'R' a release, 'E' an end of ball, 'B' a ball counted.
struct MatchWatch {
    std::string events;
    std::vector<BallRecord> balls;
    int nonFiniteFrames = 0;
    std::string firstNonFinite;
    Outcome outcome;
};

MatchWatch PlayWatched(int overs, std::uint64_t seed) {
    MatchWatch watch;
    testing_support::GameWorld game(nullptr, seed);
    game.Boot();
    // The umpire writes a line as each ball ends.
    platform::SetVerboseLogging(true);
    platform::SetLogSink([&watch](platform::LogLevel, std::string_view category, std::string_view text) {
        if (category == "Umpire" && text.find("OnResetCurrentBall-->") != std::string_view::npos) watch.events += 'E';
    });
    LocalMatch match(overs, seed);
    bool armed = false;
    match.onBall = [&watch](const BallRecord& ball) {
        watch.events += 'B';
        watch.balls.push_back(ball);
    };
    match.onFrame = [&] {
        // The watchdog is armed at each release and cancelled when the ball ends.
        const BowlingController* bowling = BowlingController::Inst;
        const bool now = bowling && bowling->IsInvoking("CheckTimeOut");
        if (now && !armed) watch.events += 'R';
        armed = now;
        const platform::detail::World* world = platform::detail::World::Current();
        for (std::size_t i = 0; world && i < world->objectCount(); ++i) {
            const platform::GameObject* object = world->objectAt(i);
            if (!object) continue;
            const platform::Transform& t = *object->transform();
            if (Finite(t.position()) && Finite(t.rotation()) && Finite(t.localScale())) continue;
            if (watch.nonFiniteFrames++ == 0) watch.firstNonFinite = object->name();
            break;
        }
    };
    watch.outcome = match.Play(game.world().engine(), 1800.0 * overs + 600.0);
    platform::SetLogSink({});
    platform::SetVerboseLogging(false);
    return watch;
}

// Checks every ball of one innings; `first` is the first innings' final score when this is the second.
void CheckInnings(const std::vector<BallRecord>& balls, int targetOvers, const int* first, const std::string& what) {
    ASSERT_FALSE(balls.empty()) << what;
    const int wicketLimit = targetOvers < 3 ? 2 : 10;
    int score = 0;
    int over = 1;
    int legal = 0;
    for (const BallRecord& ball : balls) {
        const bool extraRun = ball.extra == "wd" || ball.extra == "nb";
        score += ball.runs + (extraRun ? 1 : 0);
        EXPECT_EQ(ball.score, score) << what << " over " << ball.over << "." << ball.ball;
        EXPECT_LE(ball.wickets, 10) << what;
        EXPECT_LE(ball.wickets, wicketLimit) << what;
        EXPECT_GE(ball.runs, 0) << what;
        EXPECT_LE(ball.runs, 6) << what;
        if (extraRun) {
            EXPECT_EQ(ball.over, over) << what;
            EXPECT_EQ(ball.ball, legal + 1) << what << ": an extra is not a ball of the over";
            continue;
        }
        ++legal;
        EXPECT_EQ(ball.over, over) << what;
        EXPECT_EQ(ball.ball, legal) << what;
        if (legal == 6) {
            ++over;
            legal = 0;
        }
    }
    const BallRecord& last = balls.back();
    const bool oversDone = last.over == targetOvers && last.ball == 6 && last.extra != "wd" && last.extra != "nb";
    const bool allOut = last.wickets == wicketLimit;
    const bool chased = first && last.score > *first;
    EXPECT_TRUE(oversDone || allOut || chased)
        << what << " ended at " << last.over << "." << last.ball << " with " << last.score << "/" << last.wickets;
    EXPECT_LE(last.over, targetOvers) << what;
}

void CheckMatch(const MatchWatch& watch, int overs, const std::string& what) {
    ASSERT_TRUE(watch.outcome.finished) << what;
    EXPECT_EQ(watch.nonFiniteFrames, 0) << what << ": " << watch.firstNonFinite;
    // Every delivery ends once and is counted once, before the next one is released.
    std::string expected;
    for (std::size_t i = 0; i < watch.balls.size(); ++i) expected += "REB";
    EXPECT_EQ(watch.events, expected) << what;

    std::vector<BallRecord> innings[2];
    for (const BallRecord& ball : watch.balls) {
        ASSERT_TRUE(ball.inning == 1 || ball.inning == 2) << what;
        innings[ball.inning - 1].push_back(ball);
    }
    ASSERT_FALSE(innings[0].empty() || innings[1].empty()) << what;
    EXPECT_NE(innings[0].front().userBatting, innings[1].front().userBatting) << what << ": the sides change over";
    CheckInnings(innings[0], overs, nullptr, what + " first innings");
    const int first = innings[0].back().score;
    CheckInnings(innings[1], overs, &first, what + " second innings");

    const int second = innings[1].back().score;
    const bool userFirst = innings[0].front().userBatting;
    const int user = userFirst ? first : second;
    const int robot = userFirst ? second : first;
    EXPECT_EQ(watch.outcome.user.score, user) << what;
    EXPECT_EQ(watch.outcome.robot.score, robot) << what;
    const char* result = user > robot ? "win" : (user < robot ? "lose" : "tie");
    EXPECT_EQ(watch.outcome.result, result) << what;
}

}  // namespace

TEST(LocalMatch, ManySeededOneOverMatchesKeepTheRulesOnEveryBall) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        const MatchWatch watch = PlayWatched(1, seed);
        CheckMatch(watch, 1, "1 over, seed " + std::to_string(seed));
    }
}

TEST(LocalMatch, ThreeAndFiveOverMatchesKeepTheRulesOnEveryBall) {
    CheckMatch(PlayWatched(3, 21), 3, "3 overs, seed 21");
    CheckMatch(PlayWatched(5, 22), 5, "5 overs, seed 22");
}

TEST(LocalMatch, TheSameSeedPlaysTheSameMatch) {
    const MatchWatch first = PlayWatched(1, 9);
    const MatchWatch again = PlayWatched(1, 9);
    ASSERT_EQ(first.balls.size(), again.balls.size());
    for (std::size_t i = 0; i < first.balls.size(); ++i) {
        EXPECT_EQ(first.balls[i].ToJson().dump(), again.balls[i].ToJson().dump()) << "ball " << i;
    }
    EXPECT_EQ(first.outcome.ToJson().dump(), again.outcome.ToJson().dump());
}
