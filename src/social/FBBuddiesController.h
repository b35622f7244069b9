// The friends window's social-network friends list (tab "0"): rows from the reply's "data", each with its online
// status. Contract: main thread. Published in FBBuddiesController::Inst while the friends window has it.
#pragma once

#include "platform/object/Published.h"
#include "social/Buddies.h"
#include "social/FBBuddiesCell.h"
#include "social/ListController.h"

class FBBuddiesController : public platform::Published<FBBuddiesController, ListController> {
protected:
    void FillCell(ListCell& row, const platform::Json& element, int /*index*/) override {
        if (auto* cell = dynamic_cast<BuddyCell*>(&row)) cell->Fill(element, true);
    }
    void OnFilled() override {
        if (Buddies* window = Buddies::Inst) window->OnListFilled(false);
    }
};
