// The rematch handshake of the result card. In a live match each player may offer a rematch ("REMATCH", relayed
// with the sender's id and the game mode); the server passes an offer or an acceptance to the other client as
// "REMATCHR" and a refusal or a departure as "REMATCHC". When both have asked, both clients go back to the lobby
// with the innings marked as a rematch, and the lobby's matchmaking waits for the server's new table. Outside the
// live match the same button is Replay: a new practice match of the same length.
// Contract: main thread. Published in ReMatch::Inst while the match scene has one. A player who asked and hears
// nothing within GS.UIClickThresholdTime is answered as if the opponent had refused.
#pragma once

#include "platform/object/Published.h"
#include "platform/routine/Routine.h"

class ReMatch : public platform::Published<ReMatch> {
public:
    bool isRematchClicked = false;
    bool isGotReplayfromOpp = false;

    static void RegisterMethods();
    void OnEnable() override;
    void OnDisable() override;

    // The Rematch (live) or Replay (other modes) button.
    void OnReplay();
    // The other side's answer: 1 asks or accepts, -1 refuses or is gone.
    void OnReplayByOpp(int res);
    // Leaves for the lobby ("HOME" first when no rematch was agreed in a live match).
    void StartRematch();
    platform::Routine CheckReplayWithRobot();
    void RematchTimeOut();
    // No answer to this player's offer in time.
    void OnRematchWaitExpired();
};
