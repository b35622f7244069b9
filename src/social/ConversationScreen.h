// What the chat with a player (Chat) and the support chat (AdminChat) share: the conversation as bubbles, the
// player's own on one side from MsgCellUser and the other party's from MsgCellOpp, stacked under ContentRect;
// the message field with its send guard (isCanSend: lowered by a send, raised by every change of the field's text);
// sending on the link's chat channel; and the way back.
// Sending: the field is trimmed of spaces and line feeds (start, then end, each written back), the text is broken
// into lines (ChatText::BreakLines), URL-escaped and sent; the field is emptied. No bubble is added then: the
// server's echo ("type" "sender") adds it.
// Contract: main thread.
#pragma once

#include <string>

#include "platform/json/Json.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/object/Templates.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

class ConversationScreen : public platform::Behaviour {
public:
    struct UserDataStruct {
        std::string ID;
        std::string Name;
        std::string PicUrl;
    };

    platform::Template MsgCellOpp;
    platform::Template MsgCellUser;
    platform::Handle<platform::ScrollRect> _myScrollRect;
    platform::Handle<platform::Text> OppNameTxt;
    platform::Handle<platform::InputField> MsgField;
    platform::Handle<platform::RectTransform> ContentRect;
    platform::Handle<platform::RectTransform> _rectTrans;
    UserDataStruct OppInfo;
    bool isCanSend = true;

    static void RegisterMethods();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsShown() const { return transform()->localScale().x > 0.f; }
    void AddNewUserCell(const std::string& msg);
    void AddNewOppCell(const std::string& msg);
    void OnSendMsg();
    void OnTypeMsg() { isCanSend = true; }
    static std::string ValidateLength(const std::string& msg);
    void OnBack();
    void CloseChat();

    // The bubbles made so far.
    std::size_t bubbleCount() const { return bubbles_; }

protected:
    // The message as it goes on the chat channel.
    virtual platform::Json Outgoing(const std::string& escaped) const = 0;
    // A conversation reply's "data" (newest first), shown oldest first: a message whose "to" is `id` is the
    // player's own when `toIdIsMine`, the other party's otherwise (and the other way round).
    void ShowConversation(const platform::Json& messages, const std::string& id, bool toIdIsMine);
    void ScrollToBottom();

private:
    void AddBubble(const platform::Template& prefb, const std::string& escaped);
    platform::UiEvent<const std::string&>::ListenerId listener_ = 0;
    std::size_t bubbles_ = 0;
    float contentHeight_ = 0.f;
};
