// A quest list (daily or lifetime) of the quests window: filled row by row from the "array" of "QUESTSR", in front
// with its tab highlighted while the other list is away and empty. DailyQuestController and
// LifeTimeQuestController are the two, differing only in their tab ("0" and "1").
// Contract: main thread.
#pragma once

#include <string>

#include "platform/json/Json.h"
#include "social/ListController.h"

class QuestList : public ListController {
public:
    void SetInFront();

protected:
    const platform::Json& ArrayOf(const platform::Json& event) const override;
    void FillCell(ListCell& row, const platform::Json& element, int index) override;
    void OnFilled() override;
    virtual std::string Tab() const = 0;
    virtual QuestList* Other() const = 0;
};
