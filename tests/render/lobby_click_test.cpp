// The lobby in the window: a mouse click on the dashboard's one-over practice card opens the toss against the
// robot; clicks on its buttons make the call (and the choice after a won toss) and the game arrives in the match
// scene.
#include <memory>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "core/GS.h"
#include "platform/store/Prefs.h"
#include "support/GameWorld.h"

namespace render_test {
namespace {

// Window coordinates: origin top-left, y down.
void Click(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
}

class LobbyWindow : public GameWindowFixture {
protected:
    void SetUp() override {
        if (!OpenGame()) return;
        game_->Boot();
        platform::Prefs::SetInt("HELP", 1);  // no first-run welcome over the cards
        ASSERT_TRUE(game_->GoTo("Menu"));
        Step(90);
    }
};

TEST_F(LobbyWindow, ClickingThePracticeCardReachesTheMatchScene) {
    if (!window_) GTEST_SKIP() << "no window";
    // The third card of the mode list ("PRACTICE 1 OVER") sits at x 540..770, y 205..535 of the window.
    Click(655, 380);
    Step(60);
    EXPECT_EQ(world().activeScene(), "Menu") << "the toss against the robot comes first";
    // "HEADS" at x 370..610, y 480..560; after a won toss "BATTING" takes its place.
    Click(490, 520);
    for (int i = 0; i < 900 && world().activeScene() != "Cricket"; ++i) {
        Step();
        if (i % 60 == 59) Click(490, 520);
    }
    EXPECT_EQ(world().activeScene(), "Cricket");
    EXPECT_EQ(game_->gs().gameMode, Halvex::Cricket::Engine::GameMode::Practice);
    EXPECT_EQ(game_->gs().curInningInfo->targetOvers, 1);
}

}  // namespace
}  // namespace render_test
