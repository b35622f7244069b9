// What the match engine and its players send out: in-match relay sub-events (framed as "CLR" with the
// sender's "ID" and the game mode "gt"), the dismissal relay "OUT", the quest counts "OT", and the hand-over
// to the between-balls driver.
// Contract: main thread. Messages leave through SocketHandler::SendData; without a socket handler they are
// dropped with a log line. The between-balls driver is installed by whoever owns it (tests install a
// recorder); without one the request is logged and nothing happens.
#pragma once

#include <functional>
#include <string>

#include "core/Enumerations.h"
#include "platform/json/Json.h"

class MatchRequests {
public:
    // Sends {"en": code, "data": data} with the sender's "ID" and "gt" added to `data` (a "gt" that data
    // already holds keeps its place and is not repeated).
    static void Send(const std::string& code, platform::Json data);
    // The message as it is sent.
    static platform::Json Frame(const std::string& code, platform::Json data);
    // Sends the sub-event `data` ("ev" first, then its fields) under "CLR".
    static void Relay(platform::Json data);
    // Relays "OUT" with the wicket, the side and the ball's position; only in the live and challenge modes.
    static void SendOutEventToServer(Halvex::Cricket::Engine::WicketType typ);
    // Sends the quest counts "OT" of one event.
    static void SendQuestInfoToServer(int six, int four, int run, int wkt, int htk);

    // The between-balls driver: resets the field and starts the next ball, or shows the innings result.
    static void ReadyForNewBall();
    using Driver = std::function<void()>;
    static void SetBetweenBallsDriver(Driver driver);

    // True in the live and challenge modes (Online, TBChallenge, RTChallenge).
    static bool IsServerMode();
};
