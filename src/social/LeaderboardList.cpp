/*
 * Fills each row with its board's value column and, once the fill ends, unlocks list switching and
 * clears the busy state.
 */
#include "social/LeaderboardList.h"

#include "core/GS.h"
#include "social/Leaderboard.h"
#include "social/LeaderboardCell.h"
#include "social/SocialUi.h"

void LeaderboardList::FillCell(ListCell& row, const platform::Json& element, int /*index*/) {
    // The cell gets a fixed fallback colour when no leaderboard window is published.
    const Leaderboard* window = Leaderboard::Inst;
    if (auto* cell = dynamic_cast<LeaderboardCell*>(&row))
        cell->Fill(element, valueKey, window ? window->SelColor : platform::Color{1.f, 0.8f, 0.f, 1.f});
}

void LeaderboardList::OnFilled() {
    if (Leaderboard* window = Leaderboard::Inst) window->isCanSwitchList = true;
    if (opensTouch) {
        if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    }
    SocialUi::Busy(false);
}
