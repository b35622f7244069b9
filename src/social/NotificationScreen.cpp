/*
 * Hands the window the published notification list as its single list.
 */
#include "social/NotificationScreen.h"

#include "social/NotificationListController.h"

ListController* NotificationScreen::List() const {
    return NotificationListController::Inst;
}
