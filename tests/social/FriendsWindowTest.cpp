// The friends window headless: its lists filled row by row from the server, its tabs under their guard and
// gates, the time-out, and the row actions with their questions and acknowledgements.
#include <gtest/gtest.h>

#include <string>

#include "SocialTestWorld.h"
#include "core/GS.h"
#include "lobby/DataAlert.h"
#include "lobby/UIAlert.h"
#include "platform/store/Prefs.h"
#include "social/BlockedBuddiedController.h"
#include "social/Buddies.h"
#include "social/BuddyCell.h"
#include "social/FBBuddiesController.h"
#include "social/GlobBuddiesController.h"
#include "support/UiDriver.h"

using platform::Json;
using social_test::SocialWorld;
using testing_support::UiDriver;

namespace {

// Opens the friends window on a new world for each test, with the first buddy request already sent
// and not yet answered. Tests therefore start with the guard down and must reply, or wait for the
// time-out, before a tab can ask for its list.
class FriendsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests may use
        // Buddies::Inst without a check of their own.
        ASSERT_TRUE(Buddies::Open());
        w.Run(0.6);
        ASSERT_NE(Buddies::Inst, nullptr);
    }
    std::vector<ListCell*> Buddy() { return SocialWorld::Rows(GlobBuddiesController::Inst); }
    std::size_t Sent(const char* code) { return w.game.SentWithCode(code).size(); }
    // The overlay is hidden by scaling it to zero, so its scale is read and not its active flag.
    bool OverlayShown() { return DataAlert::Inst->transform()->localScale().x > 0.f; }
    // As a member it is built before SetUp runs, so the world is there when the window opens.
    SocialWorld w;
};

TEST_F(FriendsWindow, OpensOnTheBuddyListAndFillsItRowByRow) {
    EXPECT_EQ(Sent("BL"), 1u);
    EXPECT_EQ(Sent("FFL") + Sent("BOL"), 0u);
    EXPECT_FALSE(Buddies::Inst->iscanSwitchList) << "the guard is down while the request is out";
    EXPECT_EQ(Buddies::Inst->Buttons[1].Lbl->color, Buddies::Inst->SelectedColor);
    EXPECT_EQ(Buddies::Inst->Buttons[0].Lbl->color, Buddies::Inst->NormalColor);
    Json rows = SocialWorld::Players({"a", "b", "c"});
    // Marks b as offline; a and c keep the value that Players gives them and count as online.
    rows[1]["_io"] = "0";
    w.Reply("BLR", rows);
    // 0.07 s lies between the first row at 0.05 s and the second at 0.10 s.
    w.Run(0.07);
    EXPECT_EQ(Buddy().size(), 1u) << "one row every 0.05 s";
    w.Run(0.2);
    const auto shown = Buddy();
    ASSERT_EQ(shown.size(), 3u);
    // CellID counts from 0 and the number shown on the row from 1.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown[i]->CellID, i);
        EXPECT_EQ(shown[i]->RowID->text(), std::to_string(i + 1));
    }
    auto* offline = static_cast<BuddyCell*>(shown[1]);
    EXPECT_EQ(offline->rUserID, "b");
    EXPECT_EQ(offline->Name->text(), "name-b");
    EXPECT_EQ(offline->RunTxt->text(), "12");
    EXPECT_EQ(offline->WicketTxt->text(), "3");
    EXPECT_FALSE(offline->PlayBtn->interactable) << "an offline buddy cannot be challenged";
    EXPECT_EQ(offline->StatusIcon->color, Buddies::Inst->Offline);
    EXPECT_TRUE(static_cast<BuddyCell*>(shown[0])->PlayBtn->interactable);
    EXPECT_EQ(static_cast<BuddyCell*>(shown[0])->StatusIcon->color, Buddies::Inst->Online);
    EXPECT_TRUE(Buddies::Inst->iscanSwitchList);
    EXPECT_TRUE(w.game.gs().isCanTouchUI);
    EXPECT_FALSE(OverlayShown());
}

TEST_F(FriendsWindow, AnEmptyListShowsTheOverlayAndRaisesTheGuardAtOnce) {
    w.Reply("BLR", Json::array());
    // Less than one row interval: an empty reply has no fill to wait for, so the guard must be up
    // already.
    w.Run(0.02);
    EXPECT_TRUE(Buddy().empty());
    EXPECT_TRUE(OverlayShown());
    EXPECT_TRUE(Buddies::Inst->iscanSwitchList);
}

TEST_F(FriendsWindow, TabsWaitForTheGuardButStillShowTheirListAndTheGatesAskNothing) {
    // The buddy request is out: the blocked tab shows its list and sends the buddies away, but asks nothing.
    ASSERT_TRUE(UiDriver::Tap("Tab2"));
    EXPECT_EQ(Sent("BOL"), 0u);
    // Lists are switched by scale, 1 for shown and 0 for hidden, so a hidden list still exists and
    // can take its late reply.
    EXPECT_EQ(BlockedBuddiedController::Inst->transform()->localScale().x, 1.f);
    EXPECT_EQ(GlobBuddiesController::Inst->transform()->localScale().x, 0.f);
    EXPECT_EQ(Buddies::Inst->Buttons[2].Lbl->color, Buddies::Inst->SelectedColor);
    // The reply that was out still fills its own list.
    w.Reply("BLR", SocialWorld::Players({"a"}));
    w.Run(0.2);
    EXPECT_EQ(Buddy().size(), 1u);
    // The same tap asks now, because the finished buddy fill has raised the guard.
    ASSERT_TRUE(UiDriver::Tap("Tab2"));
    EXPECT_EQ(Sent("BOL"), 1u);
    EXPECT_TRUE(Buddy().empty()) << "the blocked tab empties the buddy list";
    // The empty reply ends the blocked request; without it the guard would stay down and the taps
    // on tab 0 could not ask for anything.
    w.Reply("BOLR", Json::array());
    w.Run(0.1);
    // Tab 0 for a guest, then for a social-network player without the friends permission: nothing is asked.
    struct Case {
        const char* ssn;
        const char* per;
        // The number of FFL requests sent so far, not per case; it stays 0 through both gates and
        // reaches 1 with the last case.
        std::size_t asked;
    };
    for (const Case c : {Case{"GUEST", "", 0}, Case{"FB", "email", 0}, Case{"FB", "email,user_friends", 1}}) {
        SCOPED_TRACE(std::string(c.ssn) + " " + c.per);
        // The session kind and the permissions are set before the tap, since the gates are decided
        // when the tab is pressed.
        platform::Prefs::SetString("SSN", c.ssn);
        platform::Prefs::SetString("PER", c.per);
        ASSERT_TRUE(UiDriver::Tap("Tab0"));
        EXPECT_EQ(Sent("FFL"), c.asked);
        EXPECT_EQ(Buddies::Inst->iscanSwitchList, c.asked == 0) << "a gate raises the guard at once";
        if (c.asked == 0) {
            EXPECT_TRUE(OverlayShown());
        }
    }
    // The social-network list stays where it is when the buddies tab comes back.
    w.Reply("FFLR", SocialWorld::Players({"f"}));
    w.Run(0.2);
    ASSERT_TRUE(UiDriver::Tap("Tab1"));
    EXPECT_EQ(FBBuddiesController::Inst->transform()->localScale().x, 1.f);
    EXPECT_EQ(SocialWorld::Rows(FBBuddiesController::Inst).size(), 1u);
}

TEST_F(FriendsWindow, WithoutAReplyTheTimeOutOpensTheGuardAndALateReplyStillFills) {
    // Cleared by hand so that the check below can tell that the time-out sets it again.
    w.game.gs().isCanTouchUI = false;
    // SetUp has already run 0.6 s, so this stops at 24.6 s with the guard still down; the next run
    // reaches 26.1 s, past the time-out.
    w.Run(24.0);
    EXPECT_FALSE(Buddies::Inst->iscanSwitchList);
    w.Run(1.5);
    EXPECT_TRUE(Buddies::Inst->iscanSwitchList);
    EXPECT_TRUE(w.game.gs().isCanTouchUI);
    w.Reply("BLR", SocialWorld::Players({"a", "b"}));
    w.Run(0.2);
    EXPECT_EQ(Buddy().size(), 2u);
}

TEST_F(FriendsWindow, AReplyForAListThatStillHoldsRowsWaitsUntilItIsEmptied) {
    w.Reply("BLR", SocialWorld::Players({"a"}));
    w.Run(0.2);
    // This reply comes while row a is still in the list. It is held back, not merged and not lost:
    // half a second later a is still alone, and b and c appear after RemoveAll.
    w.Reply("BLR", SocialWorld::Players({"b", "c"}));
    w.Run(0.5);
    ASSERT_EQ(Buddy().size(), 1u);
    EXPECT_EQ(Buddy()[0]->rUserID, "a");
    GlobBuddiesController::Inst->RemoveAll();
    w.Run(0.3);
    ASSERT_EQ(Buddy().size(), 2u);
    EXPECT_EQ(Buddy()[0]->rUserID, "b");
}

TEST_F(FriendsWindow, SendingAListAwayStopsItsFillAndTheGuardStillOpens) {
    w.Reply("BLR", SocialWorld::Players({"a", "b", "c", "d", "e", "f"}));
    // Time for about two of the six rows, so the tab change below cuts the fill short in the
    // middle.
    w.Run(0.12);
    ASSERT_FALSE(Buddy().empty());
    ASSERT_TRUE(UiDriver::Tap("Tab2"));
    w.Run(0.5);
    EXPECT_TRUE(Buddy().empty()) << "no row of the old reply comes after the list was emptied";
    // The guard must open although the fill did not reach its last row; otherwise the tabs would
    // stay locked.
    EXPECT_TRUE(Buddies::Inst->iscanSwitchList);
    // The buddies come back with a fresh reply.
    ASSERT_TRUE(UiDriver::Tap("Tab1"));
    w.Reply("BLR", SocialWorld::Players({"g"}));
    w.Run(0.2);
    ASSERT_EQ(Buddy().size(), 1u);
    EXPECT_EQ(Buddy()[0]->rUserID, "g");
}

TEST_F(FriendsWindow, BlockAsksFirstAndTheRowGoesOnlyOnItsOwnAcknowledgement) {
    w.Reply("BLR", SocialWorld::Players({"a", "b", "c"}));
    w.Run(0.6);
    ListCell* first = Buddy()[0];
    // Action "2" is block, which puts a question first; the request leaves on OK.
    first->BtnAction("2");
    EXPECT_EQ(UIAlert::Inst->MsgTxt->text(), "Are you sure you want to block name-a ?");
    UIAlert::Inst->OnButtonClick("cancel");
    EXPECT_EQ(Sent("BRB"), 0u) << "anything but OK sends nothing";
    first->BtnAction("2");
    UIAlert::Inst->OnButtonClick("OK");
    ASSERT_EQ(Sent("BRB"), 1u);
    EXPECT_EQ(w.game.SentWithCode("BRB")[0]["data"]["rUserId"], "a");
    // Another row's answer, then an answer of another kind, leave the row in place.
    w.Reply("BRBR", {{"rUserId", "c"}});
    w.Reply("UBR", {{"rUserId", "a"}});
    w.Run(0.05);
    EXPECT_EQ(Buddy().size(), 3u);
    w.Reply("BRBR", {{"rUserId", "a"}});
    w.Run(0.05);
    // The list is read again because the row behind first has been removed, and first must not be
    // used from here on.
    const auto left = Buddy();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]->rUserID, "b");
    EXPECT_EQ(left[0]->CellID, 0);
    EXPECT_EQ(left[0]->RowID->text(), "1");
    EXPECT_EQ(left[1]->RowID->text(), "2");
    EXPECT_FALSE(w.game.gs().CellActionHandler) << "delivered once";
}

TEST_F(FriendsWindow, UnblockGoesAtOnceAndAnAnswerAfterTheWindowClosedIsDropped) {
    // Answers the request from opening, so the guard is up and the tap on the blocked tab can ask
    // at once.
    w.Reply("BLR", Json::array());
    w.Run(0.1);
    ASSERT_TRUE(UiDriver::Tap("Tab2"));
    w.Reply("BOLR", SocialWorld::Players({"x"}));
    w.Run(0.6);
    auto blocked = SocialWorld::Rows(BlockedBuddiedController::Inst);
    ASSERT_EQ(blocked.size(), 1u);
    // Action "0" on a blocked row is unblock; it sends UB without the question that block asks.
    blocked[0]->BtnAction("0");
    EXPECT_EQ(UIAlert::Inst->transform()->localScale().x, 0.f) << "no question";
    ASSERT_EQ(Sent("UB"), 1u);
    w.Reply("UBR", {{"rUserId", "x"}});
    w.Run(0.05);
    EXPECT_TRUE(SocialWorld::Rows(BlockedBuddiedController::Inst).empty());
    EXPECT_TRUE(OverlayShown()) << "the last row gone";
    ASSERT_TRUE(UiDriver::Tap("Window/Close"));
    w.Run(0.05);
    EXPECT_EQ(Buddies::Inst, nullptr);
    // No expectation follows these two late replies: the test passes if they are handled with no
    // window left to receive them.
    w.Reply("UBR", {{"rUserId", "x"}});
    w.Reply("BLR", SocialWorld::Players({"a"}));
    w.Run(0.1);
}

}  // namespace
