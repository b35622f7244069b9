/*
 * Passes pauses and the event hub's signal through one method that stops the phone's alarm,
 * subscribed only while the component is enabled.
 */
#include "lobby/LocalNotificationControllerAndroid.h"

#include "core/CricketEventManager.h"
#include "platform/device/Device.h"
#include "platform/object/GameObject.h"
#include "platform/store/Prefs.h"

void LocalNotificationControllerAndroid::Awake() {
    if (platform::Device::Platform() != platform::PlatformKind::Android) platform::Destroy(this);
}

void LocalNotificationControllerAndroid::OnEnable() {
    CricketEventManager::OnSetLocalNotification.Subscribe(this, &LocalNotificationControllerAndroid::SetNotification);
}

void LocalNotificationControllerAndroid::OnDisable() {
    CricketEventManager::OnSetLocalNotification.Unsubscribe(this, &LocalNotificationControllerAndroid::SetNotification);
}

void LocalNotificationControllerAndroid::OnApplicationPause(bool paused) {
    SetNotification(paused);
}

void LocalNotificationControllerAndroid::SetNotification(bool isSet) {
    if (platform::Prefs::GetString("NOTI") == "OFF" || platform::Prefs::GetString("SSN").empty()) return;
    if (!nativeObj) nativeObj = platform::Native::Instance();
    // The argument is the pause state: a resume passes false and stops the alarm, while a pause
    // passes true and does no more than fetch the bridge if none is held yet.
    if (!isSet) nativeObj->StopAlarm();
}
