/*
 * Opens the support chat under the lobby header, asks the server for the conversation and hands
 * the answer to ConversationScreen to show.
 */
#include "social/AdminChat.h"

#include "core/GS.h"
#include "core/UserData.h"
#include "lobby/UIHeader.h"
#include "net/Loading.h"
#include "net/Request.h"
#include "platform/object/Templates.h"

// Returns false and loads nothing when the header or the template is missing.
bool AdminChat::Open() {
    UIHeader* header = UIHeader::Inst;
    const platform::Template prefb = platform::Templates::Get(kTemplate);
    if (header == nullptr || !prefb) return false;
    header->LoadScreen("AdminChat", prefb);
    return true;
}

void AdminChat::OpenChat() {
    if (platform::InputField* field = MsgField.get()) field->SetText("");
    transform()->SetLocalScale(platform::Vector3(1.f));
    SendRequest("MESSAGE_ADMIN");
    if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
}

void AdminChat::ReceivedChatDataFromServer(const platform::Json& e) {
    const GS* gs = GS::Inst;
    const std::string me = gs && gs->userInfo ? gs->userInfo->ID : std::string();
    // An answer without "data" becomes an empty array, so ShowConversation still runs and gets an
    // empty conversation.
    const bool hasData = e.is_object() && e.contains("data");
    // A message to the player is the support team's.
    ShowConversation(hasData ? e["data"] : platform::Json::array(), me, false);
}

// Expects text that is already escaped: "hi" gives {"en":"SM_ADMIN","data":{"msg":"hi"}}.
platform::Json AdminChat::Outgoing(const std::string& escaped) const {
    return platform::Json{{"en", "SM_ADMIN"}, {"data", {{"msg", escaped}}}};
}
