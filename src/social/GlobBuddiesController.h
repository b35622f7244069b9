// The friends window's buddy list (tab "1"): rows from the reply's "data", each with its online status; its end also
// releases the lobby's touch guard. Contract: main thread. Published in GlobBuddiesController::Inst while the friends
// window has it.
#pragma once

#include "platform/object/Published.h"
#include "social/Buddies.h"
#include "social/GlobBuddiesCell.h"
#include "social/ListController.h"

class GlobBuddiesController : public platform::Published<GlobBuddiesController, ListController> {
protected:
    void FillCell(ListCell& row, const platform::Json& element, int /*index*/) override {
        if (auto* cell = dynamic_cast<BuddyCell*>(&row)) cell->Fill(element, true);
    }
    void OnFilled() override {
        if (Buddies* window = Buddies::Inst) window->OnListFilled(true);
    }
};
