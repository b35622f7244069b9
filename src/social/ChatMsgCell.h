// One bubble of a chat: the message it shows, as plain text (never read as markup).
// Contract: main thread. Made per message from the chat's two bubble templates.
#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/ui/Text.h"

class ChatMsgCell : public platform::Behaviour {
public:
    platform::Handle<platform::Text> MsgTxt;
    bool mine = false;  // the player's own message (the other party's otherwise)
};
