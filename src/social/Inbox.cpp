/*
 * Gives the inbox window its published list, null while none exists.
 */
#include "social/Inbox.h"

#include "social/InboxListController.h"

ListController* Inbox::List() const {
    return InboxListController::Inst;
}
