/*
 * Holds what the three challenge lists share and how each fills its rows. A reply passes through
 * ArrayOf, which picks out the entries, then FillCell for a row, and OnFilled, which lets the
 * player switch tabs again.
 */
#include "social/ChallengeList.h"

#include "social/ChallengeController.h"
#include "social/ChallengeMTCell.h"
#include "social/ChallengeMTController.h"
#include "social/ChallengeRESCell.h"
#include "social/ChallengeTBResController.h"
#include "social/ChallengeTTController.h"
#include "social/SocialUi.h"

void ChallengeList::SetInFront() {
    ListController::SetInFront();
    // Lists that are not published are null and skipped, as is this one, which would otherwise
    // send itself away.
    for (ChallengeList* list : std::initializer_list<ChallengeList*>{
             ChallengeMTController::Inst, ChallengeTTController::Inst, ChallengeTBResController::Inst}) {
        if (list != nullptr && list != this) list->SetAway();
    }
}

// Returns a reference, not a copy: either into the event, which must outlive its use, or to the
// static empty array, so a malformed reply gives no rows.
const platform::Json& ChallengeList::ArrayOf(const platform::Json& event) const {
    static const platform::Json kNone = platform::Json::array();
    if (!event.is_object()) return kNone;
    const auto found = event.find("list");
    return found != event.end() && found->is_array() ? *found : kNone;
}

void ChallengeList::OnFilled() {
    if (ChallengeController* window = ChallengeController::Inst) window->iscanSwitchList = true;
    SocialUi::Busy(false);
}

void ChallengeMTController::FillCell(ListCell& row, const platform::Json& element, int index) {
    if (auto* cell = dynamic_cast<ChallengeMTCell*>(&row)) cell->Fill(element, index);
}

// Uses the my-turn cast because the their-turn row derives from ChallengeMTCell; a row of another
// type is left unfilled.
void ChallengeTTController::FillCell(ListCell& row, const platform::Json& element, int index) {
    if (auto* cell = dynamic_cast<ChallengeMTCell*>(&row)) cell->Fill(element, index);
}

void ChallengeTBResController::FillCell(ListCell& row, const platform::Json& element, int /*index*/) {
    if (auto* cell = dynamic_cast<ChallengeRESCell*>(&row)) cell->Fill(element);
}
