// The support chat: the player's conversation with the support team, asked for with "MESSAGE_ADMIN" on its first
// frame. Messages go out as "SM_ADMIN" {"msg"} on the chat channel; live ones ("SM_ADMINR") add bubbles
// (SocialMessages). See ConversationScreen.
// Opening it: AdminChat::Open() (under the lobby canvas, from the template "AdminChatPrebf").
// Contract: main thread. Published in AdminChat::Inst while it exists.
#pragma once

#include "platform/object/Published.h"
#include "social/ConversationScreen.h"

class AdminChat : public platform::Published<AdminChat, ConversationScreen> {
public:
    static constexpr const char* kTemplate = "AdminChatPrebf";
    static bool Open();

    void Start() override { OpenChat(); }
    void OpenChat();
    void ReceivedChatDataFromServer(const platform::Json& e);

protected:
    platform::Json Outgoing(const std::string& escaped) const override;
};
