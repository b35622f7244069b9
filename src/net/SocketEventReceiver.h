// The one place that looks at what the server sends: every message, decrypted and parsed by the link, is looked
// up by its code "en" in one table of rows, each checked against its scene guard ("Menu" the lobby, "Cricket"
// the match; while "Wait" is active every guarded message is lost) and handed to its handler with the argument
// the row names. A code may have rows of several owners: they run in registration order, and a row whose
// handler fails ends the message there. Eight codes are dropped on purpose; any other code is dropped silently.
// The table is a registry: this class holds the rows whose handlers need only the core and the link (the
// profile after sign-in with the scene decision, the remote configuration, re-identification, the busy
// indicator, network errors, the balance, the challenge counters, the acknowledgements, the dropped codes);
// every other row is added by the folder that owns its screen, from one Register() per folder
// (LobbyMessages, SocialMessages, MatchMessages), which GameScenes::RegisterAll calls.
// Contract: main thread, one message at a time; rows are added at start-up, before messages arrive. Published
// in SocketEventReceiver::Inst and kept across scene loads; it subscribes to SocketHandler::OnSocketResponse at
// creation and unsubscribes when destroyed. A handler whose screen does not exist does nothing. A missing key or
// a value that does not parse ends that message's handling, keeping what was already written, with one log line;
// the next message is handled as usual.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"
#include "platform/object/Published.h"

class SocketEventReceiver : public platform::Published<SocketEventReceiver> {
public:
    // Which scene a row needs: any, the lobby, the match, either, the match of a live or challenge game, or any
    // scene but the match.
    enum class Guard { Any, Menu, Cricket, CricketOrMenu, CricketServerMode, NotCricket };
    // What the handler receives: the whole message, its "data" value, nothing, the code, the message as text.
    enum class Arg { Event, Data, None, Code, EventText, Dropped };
    using Action = void (*)(SocketEventReceiver& self, const platform::Json& arg);

    struct Row {
        std::string_view code;
        Guard guard;
        Arg arg;
        Action action;  // null for the dropped codes
    };

    // Adds an owner's rows after every row added before; adding the same rows again changes nothing. The rows
    // must outlive the program (a static array of the owner).
    static void AddRows(std::span<const Row> rows);
    // Every row in registration order (the core's first), and the rows of one code in that order.
    static std::vector<Row> Table();
    static std::vector<Row> RowsOf(std::string_view code);
    // Back to the core's rows alone (tests that register owners of their own).
    static void ResetRows();

    void Awake() override;
    // The engine's pause (true) and resume (false) of the application.
    void OnApplicationPause(bool paused) override;
    // What a resume does: the match's own policy while the match scene is active (an online match waits in
    // "Wait" for its rejoin, a local one pauses), and the lobby drops a link idle for more than 5 s.
    void HandleOnAppFocus();
    int fc = 0;      // resumes seen while a login is stored
    float pt = 0.f;  // real time at the last pause
    // Only at the end of the run (or of a test): the subscription must not outlive the component.
    void OnDestroy() override;

    void ReceiveData(const platform::Json& e);

    // The core's handlers.
    void SetUserData(const platform::Json& e);
    void OnConfig(const platform::Json& e);
    void OnIdentifyAgain();
    void OnNetworkError(const platform::Json& e);
    void OnUpdateCoins(const platform::Json& e);
    void Acknowledge(const platform::Json& e);

    static bool Passes(Guard guard);
};
