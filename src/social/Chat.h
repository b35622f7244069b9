// The chat with one player (screen "chat"): opened by a row's or the profile's message button, which sends
// "MESSAGE"; the reply ("MESSAGER") names the partner and brings the conversation. Messages go out as "SM"
// {"rUserId", "msg"} on the chat channel; live ones ("SMR") add bubbles (SocialMessages). See ConversationScreen.
// Opening it: Chat::Open(userId) (the same as GenericWindow::OnMessageBtnClick; the opener sets GS.PrevScreen).
// Contract: main thread. Published in Chat::Inst while it exists.
#pragma once

#include <string>

#include "platform/object/Published.h"
#include "social/ConversationScreen.h"

class Chat : public platform::Published<Chat, ConversationScreen> {
public:
    static constexpr const char* kTemplate = "ChatScreenPrebf";
    // Busy indicator, the chat screen, "MESSAGE" {"rUserId"}; false when the lobby has no header or template.
    static bool Open(const std::string& rUserID);

    void ReceivedChatDataFromServer(const platform::Json& e);

protected:
    platform::Json Outgoing(const std::string& escaped) const override;
};
