// The social screens' rows of the server message table: friends and blocked players, leaderboards,
// challenges, profile and avatar, the kit editor, buddy requests, the inbox, chats with players and with
// support, and quests; new inbox messages and buddy requests reload an open list or grow its counter.
// Contract: main thread. Register adds the rows once (GameScenes::RegisterAll calls it; safe to call again).
#pragma once

#include "platform/json/Json.h"

class SocialMessages {
public:
    static void Register();

    // Handlers named by the game.
    static void CheckOnReceiveNewInboxMsg(const platform::Json& e);
    static void CheckOnReceiveNewAdminMsg(const platform::Json& e);

    // The other social handlers.
    static void OnNewInboxMessage();
    static void OnNewBuddyRequest();
};
