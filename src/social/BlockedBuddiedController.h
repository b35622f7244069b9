// The friends window's blocked players' list (tab "2"): rows from the reply's "data", without status.
// Contract: main thread. Published in BlockedBuddiedController::Inst while the friends window has it.
#pragma once

#include "platform/object/Published.h"
#include "social/BlockedBuddiesCell.h"
#include "social/Buddies.h"
#include "social/ListController.h"

class BlockedBuddiedController : public platform::Published<BlockedBuddiedController, ListController> {
protected:
    void FillCell(ListCell& row, const platform::Json& element, int /*index*/) override {
        if (auto* cell = dynamic_cast<BuddyCell*>(&row)) cell->Fill(element, false);
    }
    void OnFilled() override {
        if (Buddies* window = Buddies::Inst) window->OnListFilled(false);
    }
};
