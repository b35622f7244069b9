// The lobby's home screen. For now it holds what the global state writes into it: the toss and matchmaking
// panel's title. Published in MainDashBoard::Inst while the lobby scene has one.
#pragma once

#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/Text.h"

class MainDashBoard : public platform::Published<MainDashBoard> {
public:
    // The title of the toss and matchmaking panel (set in the scene).
    platform::Handle<platform::Text> TossSelectionDetailTxt;
};
