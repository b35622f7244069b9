/*
 * Opens the chat with one player and fills it from the server's reply. Open only asks for the
 * conversation; the reply sets OppInfo, and Outgoing addresses messages to OppInfo.ID, so the
 * reply has to arrive before a message has its receiver.
 */
#include "social/Chat.h"

#include "core/GS.h"
#include "lobby/UIHeader.h"
#include "net/Loading.h"
#include "net/Request.h"
#include "platform/object/Templates.h"

bool Chat::Open(const std::string& rUserID) {
    UIHeader* header = UIHeader::Inst;
    if (header == nullptr) return false;
    if (!header->ChatScreenPrebf) header->ChatScreenPrebf = platform::Templates::Get(kTemplate);
    if (!header->ChatScreenPrebf) return false;
    // Raised only once the header and template are known, so a false return leaves no indicator
    // up. ShowConversation hides it when the reply comes.
    if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
    header->LoadScreen("chat", header->ChatScreenPrebf);
    platform::Json data = platform::Json::object();
    data["rUserId"] = rUserID;
    SendRequest("MESSAGE", std::move(data));
    return true;
}

void Chat::ReceivedChatDataFromServer(const platform::Json& e) {
    if (!e.is_object()) return;
    const auto opp = e.find("oppdata");
    // Without "oppdata" the earlier OppInfo stays and is what the messages below are sorted by.
    if (opp != e.end() && opp->is_object()) {
        OppInfo.ID = opp->contains("_id") ? GS::GetTrimmed((*opp)["_id"]) : std::string();
        OppInfo.Name = opp->contains("un") ? GS::GetTrimmed((*opp)["un"]) : std::string();
        OppInfo.PicUrl = opp->contains("pp") ? GS::GetTrimmed((*opp)["pp"]) : std::string();
        if (platform::Text* name = OppNameTxt.get()) name->SetText(OppInfo.Name);
    }
    const auto messages = e.find("data");
    // A message to the partner is the player's own.
    ShowConversation(messages != e.end() ? *messages : platform::Json::array(), OppInfo.ID, true);
}

platform::Json Chat::Outgoing(const std::string& escaped) const {
    return platform::Json{{"en", "SM"}, {"data", {{"rUserId", OppInfo.ID}, {"msg", escaped}}}};
}
