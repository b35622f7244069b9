// The match's rows of the server message table: the relay and the ball cycle of a live match ("timer", "TUT",
// "CLR"), the live score, the rematch answers, the innings and match results, the winner, rejoining a running
// match, and the match's side of "AnotherLogin" and "NEC". Register also gives the link its hooks into the match
// (MatchHooks: the between-balls steps, the quest and dismissal reports, the mini-map).
// Contract: main thread. Register adds the rows once (GameScenes::RegisterAll calls it; safe to call again).
#pragma once

#include "platform/json/Json.h"

class MatchMessages {
public:
    static void Register();

    // Handlers named by the game.
    static void CheckAnotherLogin();
    static void OnWinnerDeclare(const platform::Json& e);
    static void OnRejoinPrevMatch(const platform::Json& data);
    // The resume policy in the match scene: an online match closes the link and waits in "Wait" for its rejoin;
    // a local match opens its pause screen.
    static void OnResumeInMatch();
    static void OnRejoinPrevMatchChallenge(const platform::Json& data);

    // The other match handlers.
    static void OnNotEnoughCoins(const platform::Json& e);
    static void OnFinalResult(const platform::Json& e);
    static void OnFirstInningComplete(const platform::Json& e);
    static void OnRejoinReply(const platform::Json& data);
};
