// The notifications window's one list: the pending buddy requests from the "NLR" event's "data". Its end releases
// the lobby's touch guard and hides the busy indicator.
// Contract: main thread. Published in NotificationListController::Inst while the window has it.
#pragma once

#include "core/GS.h"
#include "net/Loading.h"
#include "platform/object/Published.h"
#include "social/ListController.h"
#include "social/NotificCell.h"

class NotificationListController : public platform::Published<NotificationListController, ListController> {
protected:
    void FillCell(ListCell& /*row*/, const platform::Json& /*element*/, int /*index*/) override {}
    void OnFilled() override {
        if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
        if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
    }
};
