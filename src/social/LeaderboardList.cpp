#include "social/LeaderboardList.h"

#include "core/GS.h"
#include "lobby/DataAlert.h"
#include "platform/json/Fields.h"
#include "social/Leaderboard.h"
#include "social/LeaderboardCell.h"
#include "social/SocialUi.h"

platform::Routine LeaderboardList::AddCell(platform::Json data) {
    const platform::Json rows =
        platform::Has(data, "data") && data["data"].is_array() ? data["data"] : platform::Json::array();
    const platform::Json user =
        platform::Has(data, "UserData") && data["UserData"].is_object() ? data["UserData"] : platform::Json::object();
    Leaderboard* window = Leaderboard::Inst;
    if (window) SocialUi::SetText(window->PositionTxt, SocialUi::Value(user, "position", "0"));
    while (!IsEmpty()) co_await platform::WaitForSeconds{0.01f};
    if (DataAlert* overlay = DataAlert::Inst) overlay->ShowAlert(rows.empty());
    for (const platform::Json& entry : rows) {
        const int index = RowCount();
        platform::GameObject* object = NewRow(index);
        if (object == nullptr) break;
        if (auto* cell = object->GetComponent<LeaderboardCell>())
            cell->Fill(entry, valueKey, index, window ? window->SelColor : platform::Color{1.f, 0.8f, 0.f, 1.f});
        AddRow(*object);
        co_await platform::WaitForSeconds{0.05f};
    }
    if ((window = Leaderboard::Inst)) window->isCanSwitchList = true;
    if (opensTouch) {
        if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    }
    SocialUi::Busy(false);
}
