// One player's text slots on the pre-match overview card.
#pragma once

#include "platform/object/Handle.h"
#include "platform/ui/Text.h"

// Bundles the label handles of one player so they can be passed around together; it holds no
// values and formats nothing, so its user writes the texts.
struct UIOverviewInfo {
    platform::Handle<platform::Text> Name;
    platform::Handle<platform::Text> RunTxt;
    platform::Handle<platform::Text> WicketTxt;
    platform::Handle<platform::Text> BatAvgTxt;
    platform::Handle<platform::Text> BowEchoTxt;
    platform::Handle<platform::Text> SixTxt;
    platform::Handle<platform::Text> FourTxt;
    platform::Handle<platform::Text> WinProbTxt;
};
