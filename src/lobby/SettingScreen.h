// Stand-in of SettingScreen until its own folder builds it (see NeighbourCalls): The lobby's settings screen: the
// batting hand ("HTR") and the notification switch. Contract: main thread. Published in SettingScreen::Inst while its
// scene has one; each call is noted and does nothing visible.
#pragma once

#include <string>

#include "core/NeighbourCalls.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class SettingScreen : public platform::Published<SettingScreen> {
public:
    void OnChangeHandType() { NeighbourCalls::Note("SettingScreen.OnChangeHandType"); }
    void OnSetPushNotification() { NeighbourCalls::Note("SettingScreen.OnSetPushNotification"); }
};
