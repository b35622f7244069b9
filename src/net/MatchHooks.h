// What the link asks of the match without knowing it: the between-balls steps, the quest and dismissal reports
// and the mini-map's place behind the connection banner. The match fills these when its messages are registered
// (MatchMessages::Register); while one is empty the link's call does nothing (SocketEventManager logs it).
// Contract: main thread; set once at start-up, Reset puts every entry back to empty (tests).
#pragma once

#include "core/Enumerations.h"

struct MatchHooks {
    // Once per finished ball, after a server-started ball ("timer") and after a time-out ("TUT").
    static inline void (*readyForNewBall)() = nullptr;
    static inline void (*resetAllNewBall)() = nullptr;
    static inline void (*resetAllTimeOut)() = nullptr;
    // The match engine takes its between-balls hand-over from the link (true) or loses it (false).
    static inline void (*driveBetweenBalls)(bool linked) = nullptr;
    static inline void (*sendQuestInfoToServer)(int six, int four, int run, int wkt, int htk) = nullptr;
    static inline void (*sendOutEventToServer)(Halvex::Cricket::Engine::WicketType typ) = nullptr;
    // The mini-map in front of (true) or behind (false) the overlays.
    static inline void (*setMapInFront)(bool val) = nullptr;
    // The application came back while the match scene is active (GS.PauseTime holds the pause's length).
    static inline void (*resumeInMatch)() = nullptr;
    // The lobby's flag that a full-screen advert covers the screen (null: there is none).
    static inline bool* advertOnScreen = nullptr;

    static void Reset() {
        readyForNewBall = nullptr;
        resetAllNewBall = nullptr;
        resetAllTimeOut = nullptr;
        driveBetweenBalls = nullptr;
        sendQuestInfoToServer = nullptr;
        sendOutEventToServer = nullptr;
        setMapInFront = nullptr;
        resumeInMatch = nullptr;
        advertOnScreen = nullptr;
    }
};
