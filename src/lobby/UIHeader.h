// The lobby's header bar: the player's picture, coin balance, short name and badges (shown unless the count is
// exactly "0"), its slide
// in and out of view (SetHeader), screen creation under the lobby canvas and the way back to the previous screen
// (with the dashboard it opens the dashboard again). While enabled, the balance follows the hub's coin update and
// the picture the hub's new user icon.
// The other screens of the header's table are built by their own folders.
#pragma once

#include <string>

#include <cstdint>

#include "net/IMGLoader.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class UIHeader : public platform::Published<UIHeader> {
public:
    platform::Template ChatScreenPrebf;  // the chat screen's stored template (set in the scene)
    bool inboxBadgeShown = false;
    bool notificationBadgeShown = false;
    platform::Handle<platform::Text> TxtBat;
    platform::Handle<platform::Text> TxtName;
    platform::Handle<platform::RectTransform> InboxBuzz;
    platform::Handle<platform::Text> InboxBuzzCount;
    platform::Handle<platform::RectTransform> NotifBuzz;
    platform::Handle<platform::Text> NotifBuzzCount;
    platform::Handle<platform::RectTransform> _rectBatIcon;
    platform::Handle<IMGLoader> loader;  // the player's picture (its object is tagged "ProfilePic")

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // In view at anchored y -100 when isUp > 0, slid up to y 200 otherwise; x unchanged.
    void SetHeader(int isUp);
    void SetData();
    // Loads the player's picture from GS.userInfo.PicUrl.
    void SetProfilePic();
    // Shows a picture the player has just chosen, and his short name again.
    void SetProfilePic(const Halvex::Cricket::Engine::Picture& sprite);
    // The header's buttons: 0 inbox, 1 notifications, 3 friends, 4 leaderboard, 5 settings, 7 own profile,
    // 8 free coins. Each screen comes from its template (by the template's name); a screen this build does not
    // have yet leaves the lobby as it was.
    void OnButtonClick(int id);
    static void RegisterMethods();
    void UpdateCoins(std::int64_t val);

    void UpdateFriendCount();
    void SetInboxBuzz();
    void SetNotificationBuzz();
    // Creates an object from the template under the lobby canvas (this header's parent) and names it nm.
    void LoadScreen(const std::string& nm, const platform::Template& prefb);
    void LoadPreviousScreen();
    // Destroys the list windows and screens opened under the lobby canvas (the dashboard and the fixed panels stay).
    void ClearUIScreens();
    // The box telling a guest that sharing and invitations need a Facebook login.
    void ShowFBLoginAlertBox();
};
