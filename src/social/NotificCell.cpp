/*
 * Turns the buttons of a buddy-request row into server actions: accepting is sent at once, while
 * rejecting and blocking go through Confirm and are sent from OnConformed.
 */
#include "social/NotificCell.h"

#include "social/NotificationScreen.h"

void NotificCell::OnButton(const std::string& BtnID) {
    if (BtnID == "0") {
        SendAndWait("BA", "BAR", false);
    } else if (BtnID == "1") {
        Confirm("reject", "Reject", "");
    } else if (BtnID == "2") {
        Confirm("block", "Block", Name ? Name->text() : std::string());
    } else if (BtnID == "Profile") {
        if (NotificationScreen* window = NotificationScreen::Inst) window->OpenProfile(rUserID);
    }
}

// Any typ other than "reject" is sent as a block.
void NotificCell::OnConformed(const std::string& typ) {
    if (typ == "reject") {
        SendAndWait("BRJ", "BRJR");
    } else {
        SendAndWait("BRB", "BRBR");
    }
}
