// The friends window ("Buddies"): three lists under three tabs, "0" the social network's friends who play, "1" the
// buddy list (shown first) and "2" the blocked players. A tab press shows its list at once; its request ("FFL",
// "BL", "BOL") goes out only while no other is out (iscanSwitchList), and "ResetClickControll" opens the guard
// again after GS.UIClickThresholdTime when no reply came. Tab "0" asks nothing of a player not signed in with the
// social network ("SSN" not "FB") or without the "user_friends" permission ("PER").
// Opening it: Buddies::Open() (the header's button 3 does the same through the template "BuddiesPrebf").
// Contract: main thread. Published in Buddies::Inst while it is open.
#pragma once

#include <string>
#include <vector>

#include "lobby/GenericWindow.h"
#include "platform/graphics/Color.h"
#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Buddies : public platform::Published<Buddies, GenericWindow>, public IRequestDataToServer {
public:
    struct ButtonsInfo {
        platform::Handle<platform::Image> Icon;
        platform::Handle<platform::Text> Lbl;
    };
    std::vector<ButtonsInfo> Buttons;  // tab order 0, 1, 2
    bool iscanSwitchList = true;
    platform::Color Online{111.f / 255.f, 178.f / 255.f, 5.f / 255.f, 1.f};
    platform::Color Offline{200.f / 255.f, 0.f, 0.f, 1.f};
    int ListIndex = 1;

    static constexpr const char* kTemplate = "BuddiesPrebf";
    static void RegisterMethods();
    // Creates the window under the lobby canvas (named "Buddies"); false when the lobby has no header.
    static bool Open();

    // Sends {"en": ev, "data": {}}; it needs nothing of the window, so it works while the window is closed.
    static void RequestListDataToServer(const std::string& ev);
    void ReceivedFBBuddiesDataFromServer(const platform::Json& e);
    void ReceivedGlobBuddiesDataFromServer(const platform::Json& e);
    void ReceivedBlockedBuddiesDataFromServer(const platform::Json& e);
    void RequestDataToServer() override;

    // A tab button: shows the tab's list, asks for it behind the guard, highlights it, sends the others away.
    void SetInFront(int tab);
    void OnSwitchList(const std::string& list);
    void HeighLightButton(int id);
    void ResetClickControll();
    void OpenProfile(const std::string& userID);
    void OnCloseScreen();
    // The end of a list's fill.
    void OnListFilled(bool releaseTouch);

protected:
    void Creation() override;
};
