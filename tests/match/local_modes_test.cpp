// The local modes played headless by the scripted player: the two-ball net practice walks both lessons (a
// lofted shot aimed to the right, then a ground stroke to the left, which stops inside the rope), each step
// waiting for its press, and ends in the lobby; an endless innings runs to its tenth wicket and its card; a
// practice match is paused, resumed, auto-played and left through the exit box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/LocalMatch.h"
#include "core/GS.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/HUDManager.h"
#include "match/ui/InteractiveHelp.h"
#include "platform/time/Time.h"
#include "support/GameWorld.h"
#include "support/UiDriver.h"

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
        EXPECT_TRUE(outcome.finished) << "both lessons end, the pop-up's OK leads out";
        EXPECT_EQ(outcome.result, "done");
        EXPECT_EQ(outcome.scene, "Menu");
        EXPECT_EQ(GS::Inst->userInfo->handTyp, HandTyp::LEFTY) << "the player's own hand is back";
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

TEST(LocalModes, APracticeMatchPausedResumedAutoPlayedAndLeftThroughTheExitBox) {
    using testing_support::UiDriver;
    testing_support::GameWorld game(nullptr, 5);
    game.Boot();
    LocalMatch match(1, 5, scripted::PressTiming::Random, GameMode::Practice);
    // Each step waits for the one before and for what the player must see before pressing.
    enum class Step { Play, Paused, Resumed, AutoPlayed, Leaving, Done };
    Step step = Step::Play;
    double since = 0.0;
    std::vector<float> scales;  // the time scale after each press
    std::string failure;
    int autoPlayId = 0;  // as the match report will carry it
    // `whenShown`: the button may be put away for a moment of the ball (the pause button is): try again later.
    const auto press = [&](std::string_view name, Step next, bool whenShown = false) {
        if (const auto tapped = UiDriver::Tap(name); !tapped) {
            if (whenShown) return;
            failure = std::string(name) + ": " + tapped.reason;
            match.stop = true;
            return;
        }
        scales.push_back(platform::Time::timeScale());
        step = next;
        since = 0.0;
    };
    match.onFrame = [&] {
        since += LocalMatch::kFrameSeconds;
        const CameraMovements* director = CameraMovements::Inst;
        const bool playing = director && !director->isStartupAnim && HUDManager::Inst;
        switch (step) {
            case Step::Play:
                if (playing && since > 12.0) press("PauseBtnRect", Step::Paused, true);
                break;
            case Step::Paused:
                if (since > 1.2) press("ResumeBtn", Step::Resumed);
                break;
            case Step::Resumed:
                if (since > 1.0 && !HUDManager::Inst->PauseScreenRect->gameObject()->activeSelf()) {
                    HUDManager::Inst->OnOpenPauseScreen();
                }
                if (since > 2.4) {
                    press("AutoPlayBtn", Step::AutoPlayed);
                    autoPlayId = GS::Inst->AutoPlayId;
                }
                break;
            case Step::AutoPlayed:
                // The first innings played itself: the second one is under way; pause it and leave.
                if (playing && GS::Inst->curInningInfo->isSecondInning && since > 12.0) {
                    HUDManager::Inst->OnOpenPauseScreen();
                    step = Step::Leaving;
                    since = 0.0;
                }
                break;
            case Step::Leaving:
                if (scales.size() == 3 && since > 1.2) {
                    press("MenuBtn", Step::Leaving);
                } else if (scales.size() == 4 && since > 0.7) {
                    press("AlertBoxObj/OK", Step::Done);
                }
                break;
            case Step::Done:
                if (platform::SceneManager::ActiveSceneName() == "Menu") match.stop = true;
                break;
        }
    };
    const Outcome outcome = match.Play(game.world().engine(), 600.0);
    ASSERT_TRUE(failure.empty()) << failure;
    EXPECT_EQ(step, Step::Done);
    // Paused, resumed, auto-played, the exit box opened with the game still stopped, then out.
    EXPECT_EQ(scales, (std::vector<float>{0.f, 1.f, 1.f, 0.f, 1.f}));
    EXPECT_EQ(autoPlayId, 1);
    EXPECT_TRUE(GS::Inst->isQuitManually);
    EXPECT_EQ(outcome.scene, "Menu");
}

}  // namespace
