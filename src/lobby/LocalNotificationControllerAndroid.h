// Stops the phone's local-notification alarm when the player comes back to the game (a resume) and answers the
// event hub's OnSetLocalNotification (raised with true just before the game quits). Nothing is asked of the
// phone while the push-notification switch ("NOTI") is "OFF" or no login is stored ("SSN" empty).
// Contract: main thread; on a platform other than Android the component removes itself when it is created.
#pragma once

#include <memory>

#include "platform/object/Behaviour.h"
#include "platform/sdk/NativeBridge.h"

class LocalNotificationControllerAndroid : public platform::Behaviour {
public:
    // The alarm receiver's bridge, taken on first use and kept.
    std::shared_ptr<platform::NativeBridge> nativeObj;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void SetNotification(bool isSet);
};
