// What the link asks of the lobby's dashboard (MainDashBoard) beyond what it offers so far, each on the
// published dashboard and nothing when there is none (see NeighbourCalls): the another-login alert (log out,
// "Login" 3 s later), the not-enough-coins pop-up, the referral and confirmation messages, the batting hand and
// reopening the dashboard.
#pragma once

#include <cstdint>

#include "lobby/AlertType.h"
#include "platform/json/Json.h"

class DashboardCalls {
public:
    static void ShowAnotherLoginAlert();
    static void ShowNotEnoughCoins(const platform::Json& e);
    static void ReferalDownloadAlert(std::int64_t bats);
    static void ShowConformationMessage(AlertType typ);
    static void OnChangeHandType();
    static void OnOpenScreen();
};
