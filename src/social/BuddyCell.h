// The shared part of the two friend rows (social-network friends and buddies): the columns, the online status
// (which allows the play button), and the buttons "0" play, "1" message, "2" block (confirmed) and "Profile".
// The play button parks the friends window and opens the bet screen named "FBB" or "GLB"; the bet screen hands
// the chosen bet to the row that opened it (PlayWaiting()->OnPlay), which sends the play request "FPR".
// Contract: main thread.
#pragma once

#include <string>

#include "platform/object/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "social/ListCell.h"

class BuddyCell : public ListCell {
public:
    platform::Handle<platform::Text> WicketTxt;
    platform::Handle<platform::Text> RunTxt;
    platform::Handle<platform::Image> StatusIcon;
    platform::Handle<platform::Button> PlayBtn;

    // The columns of a friend, buddy or blocked row: "result" -> "run" and "wic"; with `status`, "_io" above 0
    // is online (the status colour) and anything else offline with the play button dead.
    void Fill(const platform::Json& element, bool status);
    // The bet chosen on the bet screen this row opened.
    void OnPlay(const std::string& coins);
    // The row whose play button opened the bet screen last (null when it went).
    static BuddyCell* PlayWaiting();

protected:
    // "FBB" or "GLB": the bet screen's name, which tells it where the bet goes.
    virtual const char* BetScreenName() const = 0;
    void OnButton(const std::string& BtnID) override;
    void OnConformed(const std::string& typ) override;
};
