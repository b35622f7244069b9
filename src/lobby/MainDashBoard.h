// The lobby's home screen. For now it holds what a new match writes into it: the toss and matchmaking panel's
// title (and, for a practice match, the match-start report). Published in MainDashBoard::Inst while the lobby
// scene has one; it follows GS::OnStartNewMatch for as long as it lives.
#pragma once

#include "core/Enumerations.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/Text.h"

class MainDashBoard : public platform::Published<MainDashBoard> {
public:
    // The title of the toss and matchmaking panel (set in the scene).
    platform::Handle<platform::Text> TossSelectionDetailTxt;

    void Awake() override;
    void OnDestroy() override;

    // The panel's title for a new match of `Overs` overs in `mode`.
    void OnStartNewMatch(Halvex::Cricket::Engine::GameMode mode, int Overs);
};
