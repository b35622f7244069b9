// The in-match relay of a match against the server, and the receiver of its new-ball and time-out messages.
// Sending: every in-match message leaves framed with the sender's "ID" and the game mode "gt" ("gt" once even
// where the message already carries it). Receiving: the dispatcher hands over the "data" of each "CLR" while the
// match scene is active; the sub-event named by "ev" is applied to the match. Each client gets its own relay
// messages back: the own copy of a bowling step ("pMark", "force", "swing") re-opens the bowler's taps, the copies
// of "bside", "field" and "STT" act on both clients (the sender applies them only then), and every other own copy
// is ignored. "timer" starts a ball of a server-run match with its time limit and the presentation values both
// clients share; "TUT" ends a ball whose bowler let the time run out, with the server's own delivery. Once the
// server scored the last ball of the scene's innings (GS.isLastBallOfING), both are dropped: a ball that comes
// before the innings change belongs to the next innings and its sides.
// Contract: main thread. Published in LiveEventHandler::Inst while the match scene has one; the three receivers note
// their call (NeighbourCalls) for the dispatcher's tests. A sub-event that is
// not known is dropped; one whose value is missing, unparsable or out of range ends its handler (the dispatcher
// logs it) before it changes anything that value feeds. Routines (the opponent's runs, the run-out check, the
// map blink, the field reset) run on this component; the run routine ends itself once the ball has been reset.
#pragma once

#include <string>

#include "platform/json/Json.h"
#include "platform/object/Published.h"
#include "platform/routine/Routine.h"

class LiveEventHandler : public platform::Published<LiveEventHandler> {
public:
    std::string ID;     // "ID" of the last new-ball or time-out message of a live match
    std::string OppID;  // "rUserId" of the same messages

    // {"en": code, "data": data + "ID" (own user id) + "gt" (game mode)}, sent through the link.
    static platform::Json Wrap(const std::string& code, platform::Json data);
    static void Send(const std::string& code, platform::Json data);

    // ---- the relay ----
    void Received(const platform::Json& data);
    void OnReceivedPitchMarkPos(const platform::Json& data);
    void OnReceivedForce(const platform::Json& data);
    void OnReceivedSwingType(const platform::Json& data);
    void OnReceivedBowlingSide(const platform::Json& data);
    void OnReceivedFielding(const platform::Json& data);
    void OnReceivedBatsmanPos(const platform::Json& data);
    void SetShotConfig(const platform::Json& data);
    void OnReceiveHitShot(const platform::Json& data);
    void OnReceiveStumpEvent(const platform::Json& data);
    // The opponent's run: the striker sets off as long after the hit (first run) or after regaining his crease
    // (later runs) as the batting player took to press Run.
    platform::Routine OnReceiveRunEvent(platform::Json data);
    void OnReceiveRunStatus(const platform::Json& data);
    void OnReceiveOut(const platform::Json& data);
    void OnReceiveLegBye(const platform::Json& data);
    void OnReceiveCut(const platform::Json& data);
    void OnReceiveFieldingAction(const platform::Json& data);
    void OnMissShotReceived(const platform::Json& data);

    // ---- new ball and time-out ----
    void OnReceiveNewBall(const platform::Json& data);
    void OnTimeOut(const platform::Json& data);
    // What both share: the time limit and the presentation values of the ball.
    void ParseNewBallData(const platform::Json& data);
    // The step at which the robot's automatic bowling starts, from the seconds left on the bowler's timer.
    static int GetControllID(float timer);
    // The bowling client's start of a ball.
    void SetDataWhenIMBowling();

    // True when the message was sent by this client (its own copy came back).
    static bool IsOwnCopy(const platform::Json& data);
};
