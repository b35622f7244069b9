// The one place that looks at what the server sends: every message, decrypted and parsed by the link, is looked
// up by its code "en" in one table of 80 codes, checked against the row's scene guard ("Menu" the lobby,
// "Cricket" the match; while "Wait" is active every guarded message is lost) and handed to the handler that owns
// it, with the argument the row names. Eight codes are dropped on purpose; any other code is dropped silently.
// The core's own handlers are here too: the profile after sign-in ("user_data", with the scene decision), the
// remote configuration ("config"), re-identification, counters and balance, friend play requests and the end
// of a table or a match.
// Contract: main thread, one message at a time. Published in SocketEventReceiver::Inst and kept across scene
// loads; it subscribes to SocketHandler::OnSocketResponse at creation and never unsubscribes. A handler whose
// screen does not exist does nothing. A missing key or a value that does not parse ends only that message's
// handler, keeping what it already wrote, with one log line; the next message is handled as usual.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/json/Json.h"
#include "platform/object/Published.h"

class SocketEventReceiver : public platform::Published<SocketEventReceiver> {
public:
    // Which scene a row needs: any, the lobby, the match, either, or the match of a live or challenge game.
    enum class Guard { Any, Menu, Cricket, CricketOrMenu, CricketServerMode };
    // What the handler receives: the whole message, its "data" object, nothing, the code, the message as text.
    enum class Arg { Event, Data, None, Code, EventText, Dropped };
    using Action = void (*)(SocketEventReceiver& self, const platform::Json& arg);

    struct Row {
        std::string_view code;
        Guard guard;
        Arg arg;
        Action action;  // null for the dropped codes
    };

    static std::span<const Row> Table();
    static const Row* Find(std::string_view code);

    void Awake() override;
    // The engine's pause (true) and resume (false) of the application.
    void OnApplicationPause(bool paused) override;
    // What a resume does: an online match waits in "Wait" for its rejoin, a local one pauses, the lobby drops an
    // idle link.
    void HandleOnAppFocus();
    int fc = 0;     // resumes seen while a login is stored
    float pt = 0.f;  // real time at the last pause
    // Only at the end of the run (or of a test): the subscription must not outlive the component.
    void OnDestroy() override;

    void ReceiveData(const platform::Json& e);

    // Handlers named by the game.
    void SetUserData(const platform::Json& e);
    void FriendPlayReqResp(const platform::Json& e);
    void CheckAnotherLogin();
    void OnWinnerDeclare(const platform::Json& e);
    void CheckOnReceiveNewInboxMsg(const platform::Json& e);
    void CheckOnReceiveNewAdminMsg(const platform::Json& e);
    void OnRejoinPrevMatch(const platform::Json& data);
    void OnRejoinPrevMatchChallenge(const platform::Json& data);

    // The other core handlers, cases of ReceiveData.
    void OnConfig(const platform::Json& e);
    void OnIdentifyAgain();
    void OnNetworkError(const platform::Json& e);
    void OnUpdateCoins(const platform::Json& e);
    void OnFriendCount(const platform::Json& e);
    void OnInboxCount(const platform::Json& e);
    void OnNewInboxMessage();
    void OnNewBuddyRequest();
    void OnReferralCoins(const platform::Json& e);
    void OnNotEnoughCoins(const platform::Json& e);
    void OnFriendBusy(const platform::Json& e);
    void OnPlayRequestCancelled(const platform::Json& e);
    void OnLeftTable();
    void OnFinalResult(const platform::Json& e);
    void OnFirstInningComplete(const platform::Json& e);
    void OnRejoinReply(const platform::Json& data);
    void Acknowledge(const platform::Json& e);

    static bool Passes(Guard guard);
};
