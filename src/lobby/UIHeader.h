// Stand-in of the lobby's header bar (see NeighbourCalls): badges, screen creation under the lobby canvas and
// the way back to the previous screen (with the dashboard it opens the dashboard again).
#pragma once

#include <string>

#include "platform/object/Published.h"
#include "platform/object/Templates.h"

class UIHeader : public platform::Published<UIHeader> {
public:
    platform::Template ChatScreenPrebf;  // the chat screen's stored template (set in the scene)
    bool inboxBadgeShown = false;
    bool notificationBadgeShown = false;

    void UpdateFriendCount();
    void SetInboxBuzz();
    void SetNotificationBuzz();
    // Creates an object from the template under the lobby canvas (this header's parent) and names it nm.
    void LoadScreen(const std::string& nm, const platform::Template& prefb);
    void LoadPreviousScreen();
};
