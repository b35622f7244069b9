// What the lobby's self-closing pop-ups share: the click sound, a press of a dashboard button, the shrink and the
// destruction after `destroyAfter` seconds.
#pragma once

#include <string>

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/ui/RectTransform.h"

namespace LobbyPopUp {

// Plays the click, presses the dashboard's `dashboardArg` when `arg` equals `pressOn`, then closes the pop-up.
void Answer(platform::Behaviour& popUp, const platform::Handle<platform::RectTransform>& box, const std::string& arg,
            const std::string& pressOn, const std::string& dashboardArg);
void Close(platform::Behaviour& popUp, const platform::Handle<platform::RectTransform>& box, float destroyAfter,
           bool ignoreTimeScale = false);

}  // namespace LobbyPopUp
