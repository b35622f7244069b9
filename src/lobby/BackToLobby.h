// The lobby's one confirmation box for two ways out: the matchmaking screen's Home button (backing out of a
// match being set up, warning first that the bet is lost once an opponent was assigned) and the back key on
// the dashboard (leaving the game: OK quits the application). While the leave-the-game question is open the
// Home button is ignored.
// Contract: main thread. Published in BackToLobby::Inst in "Menu".
#pragma once

#include <string>

#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class BackToLobby : public platform::Published<BackToLobby> {
public:
    platform::Handle<platform::Text> message;
    platform::Handle<platform::RectTransform> AlertBox;
    bool isCanExit = true;

    static void RegisterMethods();

    void OnBackToLobby();
    void ShowAlertBox(bool isShow);
    void SendPRC();
    void OnAlertBtnClick(const std::string& arg);
    void BackToDashBoard();
};
