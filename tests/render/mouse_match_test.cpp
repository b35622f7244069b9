// A practice match played with the mouse through the window, as a person plays it: every press, drag and
// release of the scripted player becomes a mouse event of the window's own queue (SDL), which the window's
// input turns into the game's pointer events. Bowling places the pitch marker, stops the force slider and
// picks a swing; batting picks the shot, presses Hit and Run; the match ends on its result card. Game time
// is simulated; the frames are not drawn on the way (only the card at the end), so it runs quickly.
#include <memory>
#include <string>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "app/LocalMatch.h"
#include "app/ScriptedPlayer.h"
#include "match/ui/GameResult.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "support/GameWorld.h"

namespace render_test {
namespace {

class MouseMatch : public GameWindowFixture {
protected:
    void SetUp() override {
        if (!OpenGame(kSeed, false)) return;
        scripted::CurrentHand() = {[this](glm::vec2 at) { Push(SDL_MOUSEBUTTONDOWN, at); },
                                   [this](glm::vec2 at) { Push(SDL_MOUSEMOTION, at); },
                                   [this](glm::vec2 at) { Push(SDL_MOUSEBUTTONUP, at); }};
        game_->Boot();
    }
    void TearDown() override {
        scripted::CurrentHand() = {};
        GameWindowFixture::TearDown();
    }

    // A mouse event at a screen point (origin bottom-left), in the window's points (origin top-left).
    void Push(Uint32 type, glm::vec2 at) {
        SDL_Event event{};
        event.type = type;
        const int x = static_cast<int>(at.x);
        const int y = kHeight - 1 - static_cast<int>(at.y);
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        ++pushed_;
    }

    static constexpr std::uint64_t kSeed = 7;
    int pushed_ = 0;
};

TEST_F(MouseMatch, APracticeMatchPlayedWithTheMouseReachesItsResultCard) {
    local_match::LocalMatch match(1, kSeed);
    match.framesAfterResult = 300;  // the card opens 3 s after the last ball
    const local_match::Outcome outcome = match.Play(world_->engine(), 2400.0);
    ASSERT_TRUE(outcome.finished) << "no result after " << outcome.simulatedSeconds << " s of game time";
    EXPECT_GT(pushed_, 20) << "the match was played through the window's mouse";

    bool batted = false;
    bool bowled = false;
    for (const local_match::BallRecord& ball : match.balls()) (ball.userBatting ? batted : bowled) = true;
    EXPECT_TRUE(batted) << "the player's innings was batted with Hit and Run";
    EXPECT_TRUE(bowled) << "the robot's innings was bowled with the pitch marker, the force slider and the swing";

    // The card is up, with its home button where a player would click it.
    ASSERT_NE(GameResult::Inst, nullptr);
    EXPECT_EQ(GameResult::Inst->Result, outcome.result);
    platform::GameObject* home = platform::GameObject::Find("BtnHome");
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->GetComponent<platform::Button>()->interactable) << "the card has opened";
    window_->RenderFrame();
    pixels_ = window_->ReadPixels();
    // In practice Home stands left of centre, across from Replay.
    EXPECT_GT(CountNear({310.f, 170.f, 160.f, 30.f}, {0.1f, 0.35f, 0.75f, 1.f}, 30), 1000) << "the home button shows";
}

}  // namespace
}  // namespace render_test
