// The daily quests list (tab "0") of the quests window.
// Contract: main thread. Published in DailyQuestController::Inst while it exists.
#pragma once

#include "platform/object/Published.h"
#include "social/QuestList.h"

class DailyQuestController : public platform::Published<DailyQuestController, QuestList> {
protected:
    std::string Tab() const override { return "0"; }
    QuestList* Other() const override;
};
