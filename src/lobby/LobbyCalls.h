// What the dashboard asks of lobby screens that other folders build (the header bar's slide and screen
// templates, the matchmaking screen, the bet screen, the advert manager), each on the published instance and
// nothing when there is none. A practice match opens the matchmaking screen for its toss against the robot; with
// no such screen in the scene it goes to the match at once.
// Contract: main thread.
#pragma once

#include <string>

class LobbyCalls {
public:
    // The header bar in view (isUp > 0) or slid away.
    static void SetHeader(int isUp);
    // Creates the screen of template `templateName` named `screenName` under the lobby canvas; false when the
    // template does not exist yet (nothing happens then).
    static bool LoadScreen(const std::string& screenName, const std::string& templateName);
    static void LoadPreviousScreen();
    // The feedback form, or the support chat once feedback was sent.
    static bool OpenFeedBackScreen();
    // The header's coins, short name and badges.
    static void SetHeaderData();
    static void SetInboxBuzz();
    static void SetNotificationBuzz();
    // The header's coin icon's world position (the target of the flying coins), or the origin.
    static void CoinIconPosition(float& x, float& y, float& z);

    // The matchmaking screen: opened for the match just set up, resumed toss, replay against the robot, init.
    static void OpenMatchmaking();
    // Its Init after `delay` seconds (at once for 0), unless one is already on its way.
    static void InitMatchmaking(float delay);
    static void HandleRePlay();
    static bool MatchmakingInFront();
    static bool HasMatchmaking();

    static void ShowFullScreenAd();

    // The count-downs (free-coin box and maintenance notice) as the dashboard shows them.
    struct CountDowns {
        bool boxRunning = false;
        std::string boxTimer;
        long long gainedCoins = 0;
        bool maintenanceNotice = false;
        std::string maintenanceTimer;
        bool maintenanceRemaining = false;
    };
    static CountDowns ReadCountDowns();
    // The player collected the box: nothing left to collect, "MB" asks for the next count-down.
    static void CollectCoinBox();
};
