// The lobby's rows of the server message table: matchmaking and the toss, bets, free coins, the online
// friends, play requests between friends, the header's counters, settings and feedback, the lobby's side of
// "config" (the advert chances), "AnotherLogin" and "NEC" outside the match, and the end of a table ("PRCR").
// Contract: main thread. Register adds the rows once (GameScenes::RegisterAll calls it; safe to call again).
#pragma once

#include "platform/json/Json.h"

class LobbyMessages {
public:
    static void Register();

    // Handlers named by the game.
    static void FriendPlayReqResp(const platform::Json& e);
    static void CheckAnotherLogin();

    // The other lobby handlers.
    static void OnAdvertConfig(const platform::Json& e);
    static void OnFriendCount(const platform::Json& e);
    static void OnInboxCount(const platform::Json& e);
    static void OnReferralCoins(const platform::Json& e);
    static void OnNotEnoughCoins(const platform::Json& e);
    static void OnFriendBusy(const platform::Json& e);
    static void OnPlayRequestCancelled(const platform::Json& e);
    static void OnLeftTable();
};
