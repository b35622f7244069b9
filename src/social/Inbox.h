// The inbox window ("Inbox"): the player's conversations in one list, asked for with "INBOX" 0.5 s after it opens
// and again when a new message ("IBC") arrives while it is open (see SingleListWindow).
// Opening it: Inbox::Open() (the header's button 0 does the same through the template "InboxPrebf").
// Contract: main thread. Published in Inbox::Inst while it is open.
#pragma once

#include "platform/object/Published.h"
#include "social/SingleListWindow.h"

class Inbox : public platform::Published<Inbox, SingleListWindow> {
public:
    static constexpr const char* kTemplate = "InboxPrebf";
    static bool Open() { return OpenWindow("Inbox", kTemplate); }
    void ReceivedInboxDataFromServer(const platform::Json& e) { Received(e); }

protected:
    ListController* List() const override;
    const char* RequestCode() const override { return "INBOX"; }
    Halvex::Cricket::Engine::UIScreen Screen() const override { return Halvex::Cricket::Engine::UIScreen::Inbox; }
};
