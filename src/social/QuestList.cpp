#include "social/QuestList.h"

#include "core/GS.h"
#include "lobby/DataAlert.h"
#include "platform/json/Fields.h"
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
    SocialList::SetInFront();
    const std::string tab = Tab();
    QuestController* window = QuestController::Inst;
    if (window) window->OnSwitchList(tab);
    if (window) window->HeighLightButton(tab == "1" ? 1 : 0);
    if (QuestList* other = Other()) other->SetAway();
}

platform::Routine QuestList::AddCell(platform::Json data) {
    const platform::Json rows =
        platform::Has(data, "array") && data["array"].is_array() ? data["array"] : platform::Json::array();
    while (!IsEmpty()) co_await platform::WaitForSeconds{0.01f};
    if (DataAlert* overlay = DataAlert::Inst) overlay->ShowAlert(rows.empty());
    int index = 0;
    for (const platform::Json& row : rows) {
        platform::GameObject* object = NewRow(index++);
        if (object == nullptr) break;
        if (auto* cell = object->GetComponent<QuestCell>()) cell->Fill(row);
        // Counted at once, so emptying the list during the fill takes this row too.
        AddRow(*object);
        co_await platform::WaitForSeconds{0.05f};
    }
    if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    if (QuestController* window = QuestController::Inst) window->iscanSwitchList = true;
    SocialUi::Busy(false);
}
