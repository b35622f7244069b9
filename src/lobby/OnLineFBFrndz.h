// The matchmaking screen's grid of online friends: "OFL" fills it with numbered tiles in two columns (at most 21);
// a tap invites that friend: "FR" first in a live match or a real-time challenge ("FRR" then sends the request
// "FPR" and the screen waits for the answer), "AFPR" at once in a turn-based challenge.
// Contract: main thread. Published in OnLineFBFrndz::Inst in "Menu"; shown and hidden by its scale. A list entry
// with a missing or bad value ends the filling where it stands.
#pragma once

#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Templates.h"
#include "platform/routine/Routine.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

class OnlineFrndCell;

class OnLineFBFrndz : public platform::Published<OnLineFBFrndz> {
public:
    static constexpr const char* kNobodyOnline =
        "None of your Facebook friends or buddies online. \nBut no worries, you can play with random global player. "
        "Choose GLOBAL option above.";

    platform::Handle<platform::RectTransform> OFLAlert;
    platform::Handle<platform::Text> AlertMsg;
    platform::Handle<platform::RectTransform> ScrollContent, LeftColumn, RightColumn;
    platform::Template FrndCellPrefb;
    bool isCanLoadData = true;
    int MaxCell = 20;
    int CurCellCount = 0;

    static void RegisterMethods();
    platform::Routine SetOnlineFrndList(platform::Json e);
    // The friends button usable again: an earlier request went unanswered.
    void ReopenLoadData();
    void RemovePreviousCells();
    void OnReceiveFriendRequestResponse();
    void ShowAlert(const std::string& msg);
    // The tiles now shown, in list order.
    std::vector<OnlineFrndCell*> Cells() const;

private:
    std::vector<platform::Handle<OnlineFrndCell>> cells_;
};
