// Stand-in of QuestController until its own folder builds it (see NeighbourCalls): the quests window ("QUESTSR").
// Contract: main thread. A list window (GenericWindow) published in QuestController::Inst while it is open.
#pragma once

#include <string>

#include "core/NeighbourCalls.h"
#include "lobby/GenericWindow.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class QuestController : public platform::Published<QuestController, GenericWindow>, public IRequestDataToServer {
public:
    void ReceiveQuestDataFromServer(const platform::Json& /*data*/) {
        NeighbourCalls::Note("QuestController.ReceiveQuestDataFromServer");
    }
    void RequestDataToServer() override;

protected:
    void Creation() override {
        makeRequest = this;
        GenericWindow::Creation();
    }
};
