// The endless-mode score card: when the endless innings is finished it shows the player's score (runs in overs,
// score, run rate, overs) with Home and Replay, and reports the innings as a completed match ("TRACKREPO").
// Home goes back to the lobby; Replay starts another 500-over innings in which the player keeps his side.
// Contract: main thread. Published in EndlessResult::Inst. The card stands hidden (scale 0) until Display.
#pragma once

#include <string>

#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class EndlessResult : public platform::Published<EndlessResult> {
public:
    static constexpr int kOvers = 500;

    // Scene references.
    platform::Handle<platform::RectTransform> cardRect;
    platform::Handle<platform::Text> TitleTxt;
    platform::Handle<platform::Text> DetailTxt;
    platform::Handle<platform::Text> NameTxt;
    platform::Handle<platform::Text> ScoreTxt;
    platform::Handle<platform::Text> RRTxt;
    platform::Handle<platform::Text> OverTxt;
    platform::Handle<platform::RectTransform> userDetailRect;
    platform::Handle<platform::Button> HomeBtn;
    platform::Handle<platform::Button> ReplayBtn;

    bool isShown = false;
    int score = 0;

    static void RegisterMethods();
    void Display();
    // "Home" or "Replay"; any other word does nothing.
    void OnButtonClick(std::string arg);
};
