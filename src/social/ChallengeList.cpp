#include "social/ChallengeList.h"

#include <algorithm>

#include "lobby/DataAlert.h"
#include "platform/json/Fields.h"
#include "social/ChallengeController.h"
#include "social/ChallengeMTCell.h"
#include "social/ChallengeMTController.h"
#include "social/ChallengeRESCell.h"
#include "social/ChallengeTBResController.h"
#include "social/ChallengeTTCell.h"
#include "social/ChallengeTTController.h"
#include "social/SocialUi.h"

namespace {

constexpr std::size_t kMostChallenges = 25;

}  // namespace

void ChallengeList::SetInFront() {
    SocialList::SetInFront();
    for (ChallengeList* list : std::initializer_list<ChallengeList*>{
             ChallengeMTController::Inst, ChallengeTTController::Inst, ChallengeTBResController::Inst}) {
        if (list != nullptr && list != this) list->SetAway();
    }
}

platform::Routine ChallengeList::AddCell(platform::Json data) {
    const platform::Json rows =
        platform::Has(data, "list") && data["list"].is_array() ? data["list"] : platform::Json::array();
    while (!IsEmpty()) co_await platform::WaitForSeconds{0.01f};
    if (DataAlert* overlay = DataAlert::Inst) overlay->ShowAlert(rows.empty());
    BeforeFill(rows.size());
    for (const platform::Json& e : rows) {
        const int index = RowCount();
        platform::GameObject* row = NewRow(index);
        if (row == nullptr) break;
        FillRow(*row, e, index);
        AddRow(*row);
        co_await platform::WaitForSeconds{0.05f};
    }
    if (ChallengeController* window = ChallengeController::Inst) window->iscanSwitchList = true;
    SocialUi::Busy(false);
}

void ChallengeList::RemoveCell(int id) {
    if (!RemoveRow(id)) return;
    for (int i = 0; i < RowCount(); ++i) {
        platform::GameObject* row = RowAt(i);
        if (row == nullptr) continue;
        if (auto* cell = row->GetComponent<ChallengeMTCell>()) cell->CellID = i;
        Place(*row, i);
    }
    if (DataAlert* overlay = DataAlert::Inst) overlay->ShowAlert(IsEmpty());
}

void ChallengeMTController::BeforeFill(std::size_t count) {
    ChallengeController* window = ChallengeController::Inst;
    if (window == nullptr) return;
    for (const auto& button : window->newChallengsBtn) SocialUi::SetInteractable(button, count <= kMostChallenges);
}

void ChallengeMTController::FillRow(platform::GameObject& row, const platform::Json& e, int index) {
    if (auto* cell = row.GetComponent<ChallengeMTCell>()) cell->Fill(e, index);
}

void ChallengeTTController::FillRow(platform::GameObject& row, const platform::Json& e, int index) {
    if (auto* cell = row.GetComponent<ChallengeMTCell>()) cell->Fill(e, index);
}

void ChallengeTBResController::FillRow(platform::GameObject& row, const platform::Json& e, int /*index*/) {
    if (auto* cell = row.GetComponent<ChallengeRESCell>()) cell->Fill(e);
}
