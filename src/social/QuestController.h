// The quests window ("QUEST"): daily and lifetime quests in two tabs ("QUESTS" / "QUESTSR"), claimed with
// "CLAIM", with a badge per tab from the server's counters ("CNC"). Tab presses are refused while a list is
// being asked for and filled, or until 25 s pass without an answer.
// Contract: main thread. A list window (GenericWindow) published in QuestController::Inst while it is open; the
// scene's template "QuestPrefb" builds it (the dashboard's "QUEST" button opens it).
#pragma once

#include <array>
#include <string>

#include "lobby/GenericWindow.h"
#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/Text.h"

class QuestController : public platform::Published<QuestController, GenericWindow>, public IRequestDataToServer {
public:
    std::array<platform::Handle<platform::Text>, 2> ButtonsTxt;
    bool iscanSwitchList = true;
    platform::Handle<platform::GameObject> DQNotific, LQNotific;
    platform::Handle<platform::Text> DQNotificCountTxt, LQNotificCountTxt;
    int ListIndex = 0;
    std::string questType;

    static void RegisterMethods();

    void RequestDataToServer() override;
    void OnSwitchList(const std::string& list);
    void HeighLightButton(int id);
    void RequestListDataToServer(const std::string& type);
    void ResetClickControll();
    void ReceiveQuestDataFromServer(const platform::Json& data);
    void OnClaim(const std::string& id);
    void UpdateChallengeNotificCounter();
    void OnCloseScreen();

protected:
    void Creation() override {
        makeRequest = this;
        GenericWindow::Creation();
    }
    void EnableStep() override;
    void DisableStep() override;
};
