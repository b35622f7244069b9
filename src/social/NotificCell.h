// A row of the notifications window: a pending buddy request. "0" accepts at once ("BA", no question and no busy
// indicator), "1" rejects ("BRJ", confirmed with an empty name), "2" blocks ("BRB", confirmed), "Profile" opens the
// profile. The row goes when its own acknowledgement arrives.
// Contract: main thread.
#pragma once

#include <string>

#include "social/ListCell.h"

class NotificCell : public ListCell {
public:
    void OnConformed(const std::string& typ) override;

protected:
    void OnButton(const std::string& BtnID) override;
};
