// The requests with fixed codes that the link and the match share: the identifications "RLR", "FBSignup" and
// "GuestSignup", the match report "TRACKREPO", and (built by the match's requests) the quest counts "OT" and the
// dismissal relay "OUT"; and the between-balls driver, which puts the field back after a ball and arms the next
// one (local matches) or asks the server for it ("RFNB"), through the match's hooks (MatchHooks). The driver is the
// match engine's hand-over for the next ball while this component lives.
// Contract: main thread; the builders need the global state and return the request object without sending it,
// fields in the order they are added. Published in SocketEventManager::Inst when placed in a scene; the builders
// and senders are static so that they serve in every scene.
#pragma once

#include <string>

#include "core/Enumerations.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class SocketEventManager : public platform::Published<SocketEventManager> {
public:
    // Identification of a client that knows its user id (after a reconnect, or when the server asks with "RC"),
    // with the session token the server issued.
    static platform::Json RLR();
    static platform::Json FBSignup();
    static platform::Json GuestSignUp();

    // Builds "TRACKREPO" for a match start (1, 0, 0), exit (1, 0, 1) or completion (1, 1, 0[, result]), resets
    // GS.AutoPlayId to 0 and sends it.
    static void SubmitReportTOFirebase(int start, int comp, int exit, const std::string& res);
    static void SubmitReportTOFirebase(int start, int comp, int exit);

    // The "TRACKREPO" request as it is sent, fields in order.
    static platform::Json BuildTrackReport(int start, int comp, int exit, const std::string& res);

    // "OT": the counts of one scoring event of the player's play (the match's requests build it).
    static void SendQuestInfoToServer(int six, int four, int run, int wkt, int htk);
    // In live and challenge matches only: the dismissal "OUT" relayed under "CLR" with the ball's position.
    static void SendOutEventToServer(Halvex::Cricket::Engine::WicketType typ);

    void Awake() override;
    void OnDestroy() override;

    // ---- between balls ----
    // Once per finished ball: a local match resets the field and arms the next ball, or shows the innings
    // result; a live or challenge match asks for the next ball with "RFNB" unless the ball ended the innings.
    static void ReadyForNewBall();
    // A server-started ball ("timer"): the shot direction and the striker back, then the field.
    static void ResetAllNewBall();
    // The field reset of a server-driven ball; after a time-out ("TUT") alone.
    static void ResetAllTimeOut();

    // The application version as the JSON number the server reads ("ver": 1.7, never 1.7000000476837158).
    static double VersionNumber();
};
