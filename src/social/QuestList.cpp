/*
 * Holds what the daily and lifetime lists share: coming to the front, reading the reply's rows and
 * releasing the window once they are in. Each list knows the other through Other(), so showing one
 * puts the other away.
 */
#include "social/QuestList.h"

#include "core/GS.h"
#include "social/DailyQuestController.h"
#include "social/LifeTimeQuestController.h"
#include "social/QuestCell.h"
#include "social/QuestController.h"
#include "social/SocialUi.h"

QuestList* DailyQuestController::Other() const {
    return LifeTimeQuestController::Inst;
}

QuestList* LifeTimeQuestController::Other() const {
    return DailyQuestController::Inst;
}

void QuestList::SetInFront() {
    ListController::SetInFront();
    const std::string tab = Tab();
    QuestController* window = QuestController::Inst;
    // With the gate open this requests the list; when the call came from OnSwitchList itself it
    // returns at once.
    if (window) window->OnSwitchList(tab);
    if (window) window->HeighLightButton(tab == "1" ? 1 : 0);
    if (QuestList* other = Other()) other->SetAway();
}

const platform::Json& QuestList::ArrayOf(const platform::Json& event) const {
    // Static because a reference is returned: a local empty array would be gone before the caller
    // read it.
    static const platform::Json kNone = platform::Json::array();
    if (!event.is_object()) return kNone;
    const auto found = event.find("array");
    return found != event.end() && found->is_array() ? *found : kNone;
}

void QuestList::FillCell(ListCell& row, const platform::Json& element, int /*index*/) {
    if (auto* cell = dynamic_cast<QuestCell*>(&row)) cell->Fill(element);
}

void QuestList::OnFilled() {
    if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    if (QuestController* window = QuestController::Inst) window->iscanSwitchList = true;
    SocialUi::Busy(false);
}
