// The game's count-downs, kept for the whole run. The start-up, the login screen and the link read the two
// maintenance count-downs, so the class lives with the link; the lobby's own timers (the magic box) are
// stand-ins for now (see NeighbourCalls):
// - the maintenance-remaining count-down (StartMMRTimer): "{0:00}:{1:00}" text updated every second; when less
//   than a second remains it stops and the start-up probe runs again;
// - the maintenance-notice count-down ("Mmn" {"StartAfter"}): at its end a live or challenge match leaves its
//   table ("PRC"), the game goes to "Login", the link is closed and its handlers removed, and the server choice
//   runs again.
// Contract: main thread. Published in TimerController::Inst and kept across scene loads (the count-down runs
// on while "Login" loads). Both count-downs run in real time.
#pragma once

#include <string>

#include "platform/json/Json.h"
#include "platform/object/Published.h"
#include "platform/routine/Routine.h"

class TimerController : public platform::Published<TimerController> {
public:
    bool isRunningMMN = false;
    bool isRunningMMR = false;
    std::string MMRTimer;

    void Awake() override;

    void OnReceiveMMN(const platform::Json& data);
    void OnReceiveMagicBoxTimerFromServer(const platform::Json& data);
    void StartMMRTimer(int sec);
    void StopMModeTimer();
    void OnGamePutInMaintanence();

    // "{0:00}:{1:00}" of whole minutes and seconds.
    static std::string FormatMinutesSeconds(int seconds);

private:
    platform::Routine CountDownMMR();
    platform::Routine CountDownMMN(int seconds);

    int remainingMMR_ = 0;
    platform::RoutineHandle mmr_;
    platform::RoutineHandle mmn_;
};
