/*
 * Routes the server's social messages to the screens that show them. Register hands a table to the
 * socket receiver, where each row pairs a message name with the call that handles it. Many rows go
 * straight to a method of the screen's current instance, while leaderboard messages are first
 * split by their type. News about the inbox and buddy requests either refreshes an existing list
 * or raises a counter in the profile, and chat messages become cells in the chat they belong to.
 */
#include "social/SocialMessages.h"

#include <array>
#include <string>

#include "core/GS.h"
#include "lobby/UIHeader.h"
#include "net/ReceiverRows.h"
#include "net/Request.h"
#include "platform/json/Fields.h"
#include "social/AdminChat.h"
#include "social/AvatarScreen.h"
#include "social/Buddies.h"
#include "social/ChallengeController.h"
#include "social/Chat.h"
#include "social/Inbox.h"
#include "social/Leaderboard.h"
#include "social/NotificationScreen.h"
#include "social/PlayerCustomization.h"
#include "social/ProfileScreen.h"
#include "social/QuestController.h"

using platform::Json;
using receiver_rows::OnInst;
using receiver_rows::PlusOne;
using receiver_rows::Profile;

namespace {

// One board of the leaderboard by the message's top-level "type".
void Board(const Json& e, void (Leaderboard::*run)(const Json&), void (Leaderboard::*wic)(const Json&),
           void (Leaderboard::*coin)(const Json&)) {
    // GetTrimmed strips the quotes around the value, so the comparisons below can use bare words.
    const std::string type = GS::GetTrimmed(platform::ReadValue(e, "type"));
    Leaderboard* board = Leaderboard::Inst;
    if (board == nullptr) return;
    // At most one of the three matches; a message with another type changes no board.
    if (type == "run") (board->*run)(e);
    if (type == "wic") (board->*wic)(e);
    if (type == "coin") (board->*coin)(e);
}

// Something new for a list: an open list reloads itself, otherwise its counter grows by one and the header's
// badge follows.
template <class List>
void OneMore(std::string Halvex::Cricket::Engine::UserData::*counter, const char* name, void (UIHeader::*showBadge)()) {
    // An existing list asks the server for its full data again, so the counter and the badge stay
    // untouched on this path.
    if (List* list = List::Inst) {
        list->RequestDataToServer();
        return;
    }
    // A reference into the profile, so the assignment below updates the stored counter itself. It
    // is written before the header is called, so a badge drawn from the profile shows the new
    // number.
    std::string& count = Profile().*counter;
    count = PlusOne(count, name);
    if (UIHeader* header = UIHeader::Inst) (header->*showBadge)();
}

// The array's size is deduced from its rows, so adding a message means adding one row here. In the
// call part of a row, `a` is the received message. LBF and LBG each serve three boards, which is
// why they pass three methods to Board instead of naming one.
const std::array kSocialRows{
    RECEIVER_ROW("IBC", Menu, None, SocialMessages::OnNewInboxMessage()),
    RECEIVER_ROW("BRR", Menu, None, SocialMessages::OnNewBuddyRequest()),
    RECEIVER_ROW("SMR", Menu, Event, SocialMessages::CheckOnReceiveNewInboxMsg(a)),
    RECEIVER_ROW("SM_ADMINR", Menu, Event, SocialMessages::CheckOnReceiveNewAdminMsg(a)),
    RECEIVER_ROW("FFLR", Menu, Event, OnInst(&Buddies::ReceivedFBBuddiesDataFromServer, a)),
    RECEIVER_ROW("BLR", Menu, Event, OnInst(&Buddies::ReceivedGlobBuddiesDataFromServer, a)),
    RECEIVER_ROW("BOLR", Menu, Event, OnInst(&Buddies::ReceivedBlockedBuddiesDataFromServer, a)),
    RECEIVER_ROW(
        "LBF", Menu, Event,
        Board(a, &Leaderboard::ReceivedLBFriendzRunDataFromServer, &Leaderboard::ReceivedLBFriendzWicketDataFromServer,
              &Leaderboard::ReceivedLBFriendzCoinsDataFromServer)),
    RECEIVER_ROW(
        "LBG", Menu, Event,
        Board(a, &Leaderboard::ReceivedLBGlobRunDataFromServer, &Leaderboard::ReceivedLBGlobWicketDataFromServer,
              &Leaderboard::ReceivedLBGlobCoinsDataFromServer)),
    RECEIVER_ROW("MTR", Any, Data, OnInst(&ChallengeController::OnReceivedMTData, a)),
    RECEIVER_ROW("TTR", Any, Data, OnInst(&ChallengeController::OnReceivedTTData, a)),
    RECEIVER_ROW("PLRR", Any, Data, OnInst(&ChallengeController::OnReceivedGOData, a)),
    RECEIVER_ROW("INFOR", Menu, Event, OnInst(&ProfileScreen::ReceivedProfileInfoFromServer, a)),
    RECEIVER_ROW("AVATARR", Menu, Event, OnInst(&AvatarScreen::ReceivedAvatarDataFromServer, a)),
    RECEIVER_ROW("UPDATEAPROFILER", Menu, None, OnInst(&AvatarScreen::ReceivedProfileUpdateFromServer, a)),
    RECEIVER_ROW("AVDR", Any, Data, OnInst(&PlayerCustomization::OnReceivePlayerCustomizationData, a)),
    RECEIVER_ROW("PCSAVER", Any, None, OnInst(&PlayerCustomization::OnUpdateSuccess, a)),
    RECEIVER_ROW("NLR", Menu, Event, OnInst(&NotificationScreen::ReceivedNotificationDataFromServer, a)),
    RECEIVER_ROW("INBOXR", Any, Event, OnInst(&Inbox::ReceivedInboxDataFromServer, a)),
    RECEIVER_ROW("MESSAGER", Menu, Event, OnInst(&Chat::ReceivedChatDataFromServer, a)),
    RECEIVER_ROW("MESSAGE_ADMINR", Menu, Event, OnInst(&AdminChat::ReceivedChatDataFromServer, a)),
    RECEIVER_ROW("QUESTSR", Any, Data, OnInst(&QuestController::ReceiveQuestDataFromServer, a)),
};

}  // namespace

void SocialMessages::Register() {
    SocketEventReceiver::AddRows(kSocialRows);
}

void SocialMessages::OnNewInboxMessage() {
    OneMore<Inbox>(&Halvex::Cricket::Engine::UserData::Inbox, "Inbox", &UIHeader::SetInboxBuzz);
}

void SocialMessages::OnNewBuddyRequest() {
    OneMore<NotificationScreen>(&Halvex::Cricket::Engine::UserData::Notific, "Notific", &UIHeader::SetNotificationBuzz);
}

void SocialMessages::CheckOnReceiveNewInboxMsg(const Json& e) {
    Chat* chat = Chat::Inst;
    // With no chat on screen the message is dropped here: no cell is added and no RMC request goes
    // out.
    if (chat == nullptr || !chat->IsShown()) return;
    // The server echoes the player's own message with "type" "sender"; the partner's come with the partner in
    // "sender".
    const std::string sender = platform::ReadText(e, "sender");
    const std::string type = platform::ReadText(e, "type");
    const std::string text = GS::GetTrimmed(platform::ReadValue(e, "data"));
    // The type is tested before the sender, so an echo lands on the player's side whatever its
    // "sender" holds. A message from somebody other than the open chat's partner matches neither
    // branch and adds nothing.
    if (type == "sender") {
        chat->AddNewUserCell(text);
    } else if (sender == chat->OppInfo.ID) {
        chat->AddNewOppCell(text);
        // Only a partner's message that was just shown is answered to the server, with the
        // partner's ID.
        platform::Json data = platform::Json::object();
        data["rUserId"] = chat->OppInfo.ID;
        SendRequest("RMC", std::move(data));
    }
}

void SocialMessages::CheckOnReceiveNewAdminMsg(const Json& e) {
    AdminChat* chat = AdminChat::Inst;
    // Unlike the player chat, this one takes messages whether or not it is shown, and it sends
    // nothing back.
    if (chat == nullptr) return;
    const std::string sender = platform::ReadText(e, "sender");
    const std::string type = platform::ReadText(e, "type");
    const std::string text = GS::GetTrimmed(platform::ReadValue(e, "data"));
    if (type == "sender") {
        chat->AddNewUserCell(text);
    } else if (sender != Profile().ID) {
        chat->AddNewOppCell(text);
    }
}
