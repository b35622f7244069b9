// A row of the inbox: a player the player has a conversation with, highlighted (BG) while unread. "0" opens the
// conversation (and shows it read at once), "1" deletes it ("ID", confirmed with an empty name), "2" blocks the
// player ("BRB", confirmed), "Profile" opens the profile. The row goes when its own acknowledgement arrives.
// Contract: main thread.
#pragma once

#include <string>

#include "platform/object/Handle.h"
#include "platform/ui/Image.h"
#include "social/ListCell.h"

class InboxCell : public ListCell {
public:
    platform::Handle<platform::Image> BG;

    void OnConformed(const std::string& typ) override;
    void Reset();

protected:
    void OnButton(const std::string& BtnID) override;
};
