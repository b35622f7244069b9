// The other local modes played headless by the scripted player: the two-ball net practice walks both lessons
// (a lofted shot aimed to the right, then a ground stroke to the left), each step waiting for its press; an
// endless innings runs to its tenth wicket and its card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/LocalMatch.h"
#include "core/GS.h"
#include "match/ui/InteractiveHelp.h"
#include "support/GameWorld.h"

using Halvex::Cricket::Engine::GameMode;
using Halvex::Cricket::Engine::HandTyp;
using local_match::BallRecord;
using local_match::LocalMatch;
using local_match::Outcome;

namespace {

TEST(LocalModes, NetPracticeWalksBothLessonsStepByStep) {
    for (const std::uint64_t seed : {1ULL, 7ULL}) {
        SCOPED_TRACE(seed);
        testing_support::GameWorld game(nullptr, seed);
        game.Boot();
        GS::Inst->userInfo->handTyp = HandTyp::LEFTY;
        LocalMatch match(1, seed, scripted::PressTiming::Random, GameMode::Training);
        std::vector<InteractiveHelp::HelpState> steps;
        bool rightHanded = true;
        match.onFrame = [&] {
            const InteractiveHelp* help = InteractiveHelp::Inst;
            if (help && (steps.empty() || steps.back() != help->state)) {
                steps.push_back(help->state);
                rightHanded = rightHanded && GS::Inst->userInfo->handTyp == HandTyp::RIGHTY;
            }
        };
        const Outcome outcome = match.Play(game.world().engine(), 120.0);
        // The lesson's second stroke stops out in the deep with nobody to gather it; it still ends, and the
        // lesson with it.
        EXPECT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.result, "done");
        // The lesson is played right-handed (the player's own hand comes back when it ends).
        EXPECT_TRUE(rightHanded);
        using S = InteractiveHelp::HelpState;
        // Each ball walks the lesson's steps in order: the shot button, the aim, the Hit press, the Run press.
        const std::vector<S> lesson{S::Loft,   S::ShotDirR, S::None, S::Hit, S::None, S::Run, S::None,
                                    S::Stroke, S::ShotDirL, S::None, S::Hit, S::None, S::Run, S::None};
        std::vector<S> seen;
        for (const S step : steps) {
            if (!(seen.empty() && step == S::None)) seen.push_back(step);
        }
        EXPECT_EQ(seen, lesson);
    }
}

TEST(LocalModes, EndlessRunsToItsTenthWicketAndItsCard) {
    testing_support::GameWorld game(nullptr, 3);
    game.Boot();
    LocalMatch match(1, 3, scripted::PressTiming::Random, GameMode::Endless);
    const Outcome outcome = match.Play(game.world().engine(), 36000.0);
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.result, "done");
    ASSERT_FALSE(match.balls().empty());
    EXPECT_EQ(match.balls().back().wickets, 10);
    EXPECT_EQ(outcome.scene, "Cricket");
}

}  // namespace
