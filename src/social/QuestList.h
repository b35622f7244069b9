// A quest list (daily or lifetime) of the quests window: filled row by row from "QUESTSR", in front with its tab
// highlighted while the other list is away and empty. DailyQuestController and LifeTimeQuestController are the
// two, differing only in their tab ("0" and "1").
// Contract: main thread.
#pragma once

#include <string>

#include "platform/json/Json.h"
#include "platform/routine/Routine.h"
#include "social/SocialList.h"

class QuestList : public SocialList {
public:
    void SetInFront();
    // The fill routine over the reply's data object.
    platform::Routine AddCell(platform::Json data);

protected:
    virtual std::string Tab() const = 0;
    virtual QuestList* Other() const = 0;
};
