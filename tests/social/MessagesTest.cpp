// The inbox, the notifications and the two chats headless: their lists and row actions, the conversation
// shown oldest first, sending (trimmed, broken into lines, escaped) behind the send guard, and the live messages,
// the player's own echo included.
#include <gtest/gtest.h>

#include <string>

#include "SocialTestWorld.h"
#include "core/GS.h"
#include "core/UserData.h"
#include "lobby/UIAlert.h"
#include "platform/object/GameObject.h"
#include "social/AdminChat.h"
#include "social/Chat.h"
#include "social/ChatMsgCell.h"
#include "social/ChatText.h"
#include "social/Inbox.h"
#include "social/InboxCell.h"
#include "social/InboxListController.h"
#include "social/NotificationListController.h"
#include "social/NotificationScreen.h"

using platform::Json;
using social_test::SocialWorld;

namespace {

class Messages : public ::testing::Test {
protected:
    // Counts from the start of the world, so tests compare with an earlier count or know how many
    // came before.
    std::size_t Sent(const char* code) { return w.game.SentWithCode(code).size(); }
    // Gives the whole request, "en" included, so callers go through ["data"]. SentWithCode returns
    // a new vector, so the request is copied into last_ to outlive it. Each call overwrites last_,
    // which changes what an earlier reference shows. At least one request with the code must have
    // been sent.
    const Json& Last(const char* code) {
        last_ = w.game.SentWithCode(code).back();
        return last_;
    }
    // The bubbles of a chat, oldest first: "me:" or "them:" and the text.
    static std::vector<std::string> Bubbles(const ConversationScreen& chat) {
        std::vector<std::string> out;
        platform::Transform* content = chat.ContentRect->transform();
        for (int i = 0; i < content->childCount(); ++i) {
            platform::GameObject* bubble = content->GetChild(i)->gameObject();
            // The side is told by the name of the bubble's object: one containing "User" is the
            // player's own.
            const bool mine = bubble->name().find("User") != std::string::npos;
            out.push_back((mine ? "me:" : "them:") + bubble->GetComponent<ChatMsgCell>()->MsgTxt->text());
        }
        return out;
    }
    // Opens a chat and answers its request with an empty history, so a test starts with no
    // bubbles. The short run gives the new screen its first frames before the answer arrives.
    Chat& OpenChat(const std::string& partner) {
        EXPECT_TRUE(Chat::Open(partner));
        w.Run(0.05);
        w.Receive(
            {{"en", "MESSAGER"}, {"oppdata", {{"_id", partner}, {"un", "Asha"}, {"pp", ""}}}, {"data", Json::array()}});
        return *Chat::Inst;
    }
    SocialWorld w;
    Json last_;
};

TEST_F(Messages, InboxHighlightsUnreadRowsOpensThemAndReloadsOnANewMessage) {
    ASSERT_TRUE(Inbox::Open());
    w.Run(0.6);
    ASSERT_EQ(Sent("INBOX"), 1u);
    // The two rows differ in "flag": "0" is the unread one, which gets the highlight, and "1" is
    // already read.
    w.Reply("INBOXR", Json::array({{{"_id", "a"}, {"un", "A"}, {"pp", ""}, {"flag", "0"}},
                                   {{"_id", "b"}, {"un", "B"}, {"pp", ""}, {"flag", "1"}}}));
    w.Run(0.3);
    auto rows = SocialWorld::Rows(InboxListController::Inst);
    ASSERT_EQ(rows.size(), 2u);
    auto* unread = static_cast<InboxCell*>(rows[0]);
    EXPECT_TRUE(unread->BG->enabled());
    EXPECT_FALSE(static_cast<InboxCell*>(rows[1])->BG->enabled());
    // Action "0" opens the conversation and action "1", used further down, asks to delete.
    unread->BtnAction("0");
    EXPECT_FALSE(unread->BG->enabled()) << "read at once, before any reply";
    EXPECT_EQ(Last("MESSAGE")["data"]["rUserId"], "a");
    EXPECT_EQ(w.game.gs().PrevScreen, Halvex::Cricket::Engine::UIScreen::Inbox);
    w.Run(0.05);
    ASSERT_NE(Chat::Inst, nullptr);
    // Removes the chat that the row opened, so the rest runs against the inbox again.
    platform::Destroy(Chat::Inst->gameObject());
    // Delete asks with an empty name; the row goes on its "IDR".
    rows[1]->BtnAction("1");
    // The two spaces stand around the empty name.
    EXPECT_EQ(UIAlert::Inst->MsgTxt->text(), "Are you sure you want to delete  ?");
    UIAlert::Inst->OnButtonClick("OK");
    EXPECT_EQ(Last("ID")["data"]["rUserId"], "b");
    // The confirmed delete only sends the request; this reply is what takes the row with the same
    // "rUserId" away.
    w.Reply("IDR", {{"rUserId", "b"}});
    w.Run(0.05);
    ASSERT_EQ(SocialWorld::Rows(InboxListController::Inst).size(), 1u);
    // A new message while the inbox is open empties it at once and asks again.
    w.Receive({{"en", "IBC"}, {"data", Json::object()}});
    // Checked without running a frame: the rows are gone, or marked as going, as soon as the
    // message is handled.
    EXPECT_TRUE(SocialWorld::Rows(InboxListController::Inst).empty());
    EXPECT_EQ(Sent("INBOX"), 2u);
}

TEST_F(Messages, NotificationsAcceptWithoutAQuestionAndEachAnswerReachesOnlyItsRow) {
    ASSERT_TRUE(NotificationScreen::Open());
    w.Run(0.6);
    ASSERT_EQ(Sent("NL"), 1u);
    w.Reply("NLR", SocialWorld::Players({"a", "b", "c"}));
    w.Run(0.3);
    auto rows = SocialWorld::Rows(NotificationListController::Inst);
    ASSERT_EQ(rows.size(), 3u);
    // Two quick accepts: the answer for the first must not take the second row with it.
    rows[0]->BtnAction("0");
    rows[1]->BtnAction("0");
    // A scale of 0 means the alert is not showing, so accepting asked no question.
    EXPECT_EQ(UIAlert::Inst->transform()->localScale().x, 0.f);
    EXPECT_EQ(Sent("BA"), 2u);
    w.Reply("BAR", {{"rUserId", "a"}});
    w.Run(0.05);
    // The answer for "a" leaves all three rows in place. The one for "b" then removes just b,
    // which leaves a and c.
    EXPECT_EQ(SocialWorld::Rows(NotificationListController::Inst).size(), 3u);
    w.Reply("BAR", {{"rUserId", "b"}});
    w.Run(0.05);
    rows = SocialWorld::Rows(NotificationListController::Inst);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->rUserID, "a");
    EXPECT_EQ(rows[1]->rUserID, "c");
    // Rejecting, unlike accepting, goes through the alert first, and "BRJ" is sent after its OK.
    rows[1]->BtnAction("1");
    EXPECT_EQ(UIAlert::Inst->MsgTxt->text(), "Are you sure you want to reject  ?");
    UIAlert::Inst->OnButtonClick("OK");
    EXPECT_EQ(Last("BRJ")["data"]["rUserId"], "c");
    w.Reply("BRJR", {{"rUserId", "c"}});
    w.Run(0.05);
    EXPECT_EQ(SocialWorld::Rows(NotificationListController::Inst).size(), 1u);
}

TEST_F(Messages, AConversationShowsOldestFirstAndTheLiveMessagesAddBubbles) {
    ASSERT_TRUE(Chat::Open("u-2"));
    w.Run(0.05);
    ASSERT_NE(Chat::Inst, nullptr);
    EXPECT_EQ(Last("MESSAGE")["data"]["rUserId"], "u-2");
    // Newest first from the server; a message to the partner is the player's own.
    w.Receive(
        {{"en", "MESSAGER"},
         {"oppdata", {{"_id", "u-2"}, {"un", "Asha"}, {"pp", ""}}},
         {"data", Json::array({{{"to", "me"}, {"msg", "fine%2C%20you%3F"}}, {{"to", "u-2"}, {"msg", "hi%20Asha"}}})}});
    Chat& chat = *Chat::Inst;
    EXPECT_EQ(chat.OppInfo.ID, "u-2");
    EXPECT_EQ(chat.OppNameTxt->text(), "Asha");
    // Both the order and the escapes are undone: the second entry sent, "hi%20Asha", comes first,
    // and "%2C" and "%3F" turn into the comma and the question mark. Its "to" is the partner, so
    // it is "me:".
    EXPECT_EQ(Bubbles(chat), (std::vector<std::string>{"me:hi Asha", "them:fine, you?"}));
    // Live: the player's own echo, the partner's message (read receipt), someone else's (not shown).
    w.Receive({{"en", "SMR"}, {"sender", "me"}, {"type", "sender"}, {"data", "mine"}});
    w.Receive({{"en", "SMR"}, {"sender", "u-2"}, {"type", "receiver"}, {"data", "theirs"}});
    w.Receive({{"en", "SMR"}, {"sender", "u-9"}, {"type", "receiver"}, {"data", "stranger"}});
    EXPECT_EQ(Bubbles(chat), (std::vector<std::string>{"me:hi Asha", "them:fine, you?", "me:mine", "them:theirs"}));
    // Of the three live messages only the partner's asks for a receipt; the echo and the
    // stranger's do not.
    ASSERT_EQ(Sent("RMC"), 1u);
    EXPECT_EQ(Last("RMC")["data"]["rUserId"], "u-2");
}

TEST_F(Messages, SendingTrimsBreaksAndEscapesAndWaitsForTheEcho) {
    Chat& chat = OpenChat("u-2");
    struct Case {
        std::string typed;
        std::string field;  // what the field holds after trimming
        std::string sent;   // the message as sent, unescaped; empty: nothing sent
    };
    const std::string s34(34, 'a');
    const std::string s35 = s34 + "b";
    // The second case is nothing but white space, so it trims to empty and is not sent. The two
    // long cases sit on either side of the limit: 34 characters stay on one line, while the 35th
    // goes to a second line as "\nb".
    const Case cases[] = {
        {"  \n hello there \n ", "hello there", "hello there"},
        {" \n  \n", "", ""},
        {s34, s34, s34},
        {s35, s35, s34 + "\nb"},
        {"a&b=c 50% <b>x</b>", "a&b=c 50% <b>x</b>", "a&b=c 50% <b>x</b>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The cases share one chat, so each compares with the count just before it.
        const std::size_t before = Sent("SM");
        // SetText also raises the send guard, which the send of an earlier case lowered. Without
        // that change of the field the next send would be held back.
        chat.MsgField->SetText(c.typed);
        chat.OnSendMsg();
        // The trimmed text can be seen in the field only when nothing goes out, as a send clears
        // it.
        if (c.sent.empty()) {
            EXPECT_EQ(Sent("SM"), before);
            EXPECT_EQ(chat.MsgField->text(), c.field);
            continue;
        }
        ASSERT_EQ(Sent("SM"), before + 1);
        const Json& sent = Last("SM");
        EXPECT_EQ(sent["data"]["rUserId"], "u-2");
        // Compared after unescaping, so the test does not depend on which characters are escaped.
        EXPECT_EQ(ChatText::Unescape(sent["data"]["msg"].get<std::string>()), c.sent);
        EXPECT_EQ(chat.MsgField->text(), "");
    }
    EXPECT_EQ(chat.bubbleCount(), 0u) << "a sent message shows only with the server's echo";
    // The send guard: lowered by a send, raised by the next change of the field.
    chat.isCanSend = false;
    // Changes the text without telling the listeners, so the guard stays lowered and the send
    // below does nothing. The SetText that follows does notify and lets exactly one message
    // through.
    chat.MsgField->SetTextWithoutNotify("again");
    chat.OnSendMsg();
    const std::size_t blocked = Sent("SM");
    chat.MsgField->SetText("again!");
    chat.OnSendMsg();
    EXPECT_EQ(Sent("SM"), blocked + 1);
}

TEST_F(Messages, TheSupportChatAsksOnItsFirstFrameAndTellsTheTeamsMessages) {
    ASSERT_TRUE(AdminChat::Open());
    w.Run(0.05);
    ASSERT_NE(AdminChat::Inst, nullptr);
    EXPECT_EQ(Sent("MESSAGE_ADMIN"), 1u);
    // History works as in the player chat: newest first, with "to" telling the side. What is
    // addressed to "me" is the team's, and the other entry is the player's.
    w.Receive({{"en", "MESSAGE_ADMINR"},
               {"data", Json::array({{{"to", "me"}, {"msg", "how%20can%20we%20help%3F"}},
                                     {{"to", "support"}, {"msg", "help"}}})}});
    AdminChat& chat = *AdminChat::Inst;
    EXPECT_EQ(Bubbles(chat), (std::vector<std::string>{"me:help", "them:how can we help?"}));
    w.Receive({{"en", "SM_ADMINR"}, {"sender", "me"}, {"type", "sender"}, {"data", "thanks"}});
    w.Receive({{"en", "SM_ADMINR"}, {"sender", "support"}, {"type", "receiver"}, {"data", "bye"}});
    EXPECT_EQ(Bubbles(chat).back(), "them:bye");
    // Index 2 is the first live bubble, after the two from the history.
    EXPECT_EQ(Bubbles(chat)[2], "me:thanks");
    chat.MsgField->SetText("one more");
    chat.OnSendMsg();
    // Compared in its escaped form, so here the space must go out as "%20".
    EXPECT_EQ(Last("SM_ADMIN")["data"]["msg"], "one%20more");
}

TEST(ChatTextTest, EscapingIsExactlyInverseAndLinesBreakAt34Then33Units) {
    for (const std::string text : {"", "plain", "a b&c=d%e+f/g?h#i", "é ü 日本 🎉", "100%", "%zz%4"}) {
        EXPECT_EQ(ChatText::Unescape(ChatText::Escape(text)), text);
    }
    EXPECT_EQ(ChatText::Escape("a b~"), "a%20b~");
    EXPECT_EQ(ChatText::Unescape("%zz%4"), "%zz%4") << "a broken escape stays as it is";
    const std::string s70(70, 'x');
    // 70 characters split into 34, then 33, which makes 67, and the last 3.
    EXPECT_EQ(ChatText::BreakLines(s70), std::string(34, 'x') + "\n" + std::string(33, 'x') + "\n" + "xxx");
    EXPECT_EQ(ChatText::BreakLines(std::string(34, 'x')), std::string(34, 'x'));
    // A character of two UTF-16 units across index 34 is not split: the break comes after it.
    const std::string emoji = std::string(33, 'x') + "🎉" + "y";
    EXPECT_EQ(ChatText::BreakLines(emoji), std::string(33, 'x') + "🎉" + "\ny");
}

}  // namespace
