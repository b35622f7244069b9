// The inbox's one list: rows from the "INBOXR" event's "data"; "flag" "0" lights the row's unread highlight. Its
// end releases the lobby's touch guard and hides the busy indicator.
// Contract: main thread. Published in InboxListController::Inst while the inbox has it.
#pragma once

#include "core/GS.h"
#include "net/Loading.h"
#include "platform/object/Published.h"
#include "social/InboxCell.h"
#include "social/ListController.h"

class InboxListController : public platform::Published<InboxListController, ListController> {
protected:
    void FillCell(ListCell& row, const platform::Json& element, int /*index*/) override {
        auto* cell = dynamic_cast<InboxCell*>(&row);
        platform::Image* bg = cell ? cell->BG.get() : nullptr;
        if (bg && element.contains("flag") && GS::GetTrimmed(element["flag"]) == "0") bg->SetEnabled(true);
    }
    void OnFilled() override {
        if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
        if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
    }
};
