/*
 * Answers an inbox row's buttons. Opening the chat or profile acts at once, while delete and block
 * go through Confirm and send their request only from OnConformed.
 */
#include "social/InboxCell.h"

#include "core/Enumerations.h"
#include "core/GS.h"
#include "net/Loading.h"
#include "social/Chat.h"
#include "social/Inbox.h"

void InboxCell::OnButton(const std::string& BtnID) {
    if (BtnID == "0") {
        // Set before the chat opens, as this is the screen its way back leads to.
        if (GS* gs = GS::Inst) gs->PrevScreen = Halvex::Cricket::Engine::UIScreen::Inbox;
        Chat::Open(rUserID);
        if (platform::Image* bg = BG.get(); bg && bg->enabled()) bg->SetEnabled(false);
    } else if (BtnID == "1") {
        Confirm("delete", "Delete", "");
    } else if (BtnID == "2") {
        Confirm("block", "Block", Name ? Name->text() : std::string());
    } else if (BtnID == "Profile") {
        if (Inbox* window = Inbox::Inst) window->OpenProfile(rUserID);
    }
}

void InboxCell::OnConformed(const std::string& typ) {
    if (typ == "delete") {
        SendAndWait("ID", "IDR");
    } else {
        // Any word but "delete" ends here as a block.
        SendAndWait("BRB", "BRBR");
    }
}

void InboxCell::Reset() {
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
}
