// The profile screen headless: the statistics of "INFOR", which buttons show for whom, the actions' requests and
// guards, and the way to the kit editor and back.
#include "lobby/UIHeader.h"
#include "platform/ui/RectTransform.h"
#include "social/PlayerCustomization.h"
#include "social/ProfileScreen.h"
#include "social/ScreensWorld.h"

using Halvex::Cricket::Engine::UIScreen;
using platform::Json;
using social_test::ScreensWorld;

namespace {

// Statistics for "INFOR", with numbers both as JSON numbers and as text, since the screen has to
// show either. "ME" and "RE" are always allowed, the latter in capitals; callers choose "AF" for
// adding and "BL" for blocking.
Json Stats(const char* add, const char* block) {
    return Json{{"un", "Ravi"}, {"pp", "images/user_avatar/2.png"},
                {"wick", 14},   {"run", "321"},
                {"win", "5"},   {"nmp", "9"},
                {"hro", "7.5"}, {"ba", "35.6"},
                {"six", 3},     {"four", 12},
                {"be", "6.1"},  {"AF", add},
                {"ME", "true"}, {"BL", block},
                {"RE", "TRUE"}};
}

class Profile : public ScreensWorld {
protected:
    ProfileScreen& profile() { return *ProfileScreen::Inst; }
    // Tells whether the button is there at all; a button can be shown and still be dead, which is
    // its `interactable`.
    bool Shown(const platform::Handle<platform::Button>& b) { return b->gameObject()->activeSelf(); }
    // The screen's z position, which tells whether it is in front (0) or set back behind another.
    float Depth() { return profile().GetComponent<platform::RectTransform>()->anchoredPosition3D().z; }
    // The opener goes into PrevScreen before Open, so the profile finds it there from its first
    // frame.
    void OpenFrom(UIScreen opener, const std::string& id) {
        game.gs().PrevScreen = opener;
        ASSERT_TRUE(ProfileScreen::Open(id));
        game.world().Step(2);
        ASSERT_NE(ProfileScreen::Inst, nullptr);
    }
};

TEST_F(Profile, TheOwnProfileFromTheHeaderShowsStatisticsKitAndEditButNoActions) {
    UIHeader::Inst->OnButtonClick(7);
    game.world().Step(2);
    ASSERT_NE(ProfileScreen::Inst, nullptr);
    EXPECT_EQ(Last("INFO"), (Json{{"userId", "me"}}));
    EXPECT_FALSE(game.gs().isCanTouchUI) << "the lobby behind ignores taps";
    EXPECT_TRUE(profile().EditProfile->activeSelf()) << "a guest may edit name and picture";
    // Both flags allow the actions, so the buttons are missing because the profile is the player's
    // own, not because of the reply.
    Receive("INFOR", Stats("true", "true"));
    EXPECT_EQ(profile().Name->text(), "Ravi");
    EXPECT_EQ(profile().Wickets->text(), "14");
    EXPECT_EQ(profile().Runs->text(), "321");
    EXPECT_EQ(profile().Average->text(), "35.6");
    // Sixes come first, then fours.
    EXPECT_EQ(profile().SixFour->text(), "(3),(12)");
    EXPECT_TRUE(profile().PCBtn->activeSelf());
    for (const auto* b : {&profile().AddFrnd, &profile().Message, &profile().Block, &profile().Report})
        EXPECT_FALSE(Shown(*b));
}

TEST_F(Profile, AnotherPlayersProfileOffersTheActionsEachOnce) {
    OpenFrom(UIScreen::Leaderboard, "ravi");
    // Adding is allowed and blocking is not, so one reply covers both outcomes.
    Receive("INFOR", Stats("true", "false"));
    EXPECT_FALSE(profile().PCBtn->activeSelf());
    EXPECT_FALSE(profile().EditProfile->activeSelf());
    EXPECT_TRUE(Shown(profile().AddFrnd));
    profile().OnButotnClick("add");
    profile().OnButotnClick("add");
    ASSERT_EQ(Sent("BR"), 1u) << "a second add finds the button dead";
    EXPECT_EQ(Last("BR"), (Json{{"rUserId", "ravi"}}));
    profile().OnButotnClick("block");
    EXPECT_EQ(Sent("BRB"), 0u) << "blocking is not allowed by the server here";
    // Message and Report were allowed and never clicked, yet after the one add all four are
    // expected dead.
    for (const auto* b : {&profile().AddFrnd, &profile().Message, &profile().Block, &profile().Report})
        EXPECT_FALSE((*b)->interactable);
}

TEST_F(Profile, AReplyWithoutTheActionFlagsLeavesThemDead) {
    OpenFrom(UIScreen::Leaderboard, "ravi");
    // With no statistics and no flags sent, runs fall back to "0" and a missing "AF" counts as not
    // allowed.
    Receive("INFOR", Json{{"un", "Ravi"}});
    EXPECT_EQ(profile().Runs->text(), "0");
    EXPECT_FALSE(profile().AddFrnd->interactable);
    profile().OnButotnClick("add");
    EXPECT_EQ(Sent("BR"), 0u);
}

TEST_F(Profile, TheKitEditorOpensOverTheProfileAndBackLeadsToTheDashboard) {
    UIHeader::Inst->OnButtonClick(7);
    game.world().Step(2);
    Receive("INFOR", Stats("false", "false"));
    profile().OnButotnClick("PC");
    game.world().Step(2);
    ASSERT_NE(PlayerCustomization::Inst, nullptr);
    // The profile is moved back, not destroyed, so closing the editor can bring it to the front
    // again.
    EXPECT_EQ(Depth(), 1000.f) << "the profile waits behind";
    // The profile alone had taken touch away from the lobby; opening the editor gives it back.
    EXPECT_TRUE(game.gs().isCanTouchUI);
    PlayerCustomization::Inst->CloseScreen();
    game.world().Step(2);
    EXPECT_EQ(Depth(), 0.f);
    EXPECT_EQ(game.gs().PrevScreen, UIScreen::Dashboard);
    profile().OnButotnClick("back");
    // Destruction takes effect as frames run, so Inst is checked only after these steps.
    game.world().Step(2);
    EXPECT_EQ(ProfileScreen::Inst, nullptr);
    EXPECT_TRUE(game.gs().isCanTouchUI);
}

}  // namespace
