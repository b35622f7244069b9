// The lifetime quests list (tab "1") of the quests window.
// Contract: main thread. Published in LifeTimeQuestController::Inst while it exists.
#pragma once

#include "platform/object/Published.h"
#include "social/QuestList.h"

class LifeTimeQuestController : public platform::Published<LifeTimeQuestController, QuestList> {
protected:
    std::string Tab() const override { return "1"; }
    QuestList* Other() const override;
};
