// The in-match relay's sender, and the receiver of the new-ball, time-out and relay messages of a live match.
// The sender is the match's request framing (every in-match message with the sender's "ID" and the game mode
// "gt", "gt" once even where the message already carries it); the receivers note the message and act on
// nothing yet.
// Contract: main thread. Published in LiveEventHandler::Inst while the match scene has one.
#pragma once

#include <string>

#include "platform/json/Json.h"
#include "platform/object/Published.h"

class LiveEventHandler : public platform::Published<LiveEventHandler> {
public:
    std::string ID;     // "ID" of the last new-ball or time-out message of a live match
    std::string OppID;  // "rUserId" of the same messages

    // {"en": code, "data": data + "ID" (own user id) + "gt" (game mode)}, sent through the link.
    static platform::Json Wrap(const std::string& code, platform::Json data);
    static void Send(const std::string& code, platform::Json data);

    void Received(const platform::Json& data);
    void OnReceiveNewBall(const platform::Json& data);
    void OnTimeOut(const platform::Json& data);
};
