// The spawner of play-request cards outside the lobby (above all during a match): one card (AlertBox) per
// friend's request, under the spawner's rect, the newest last.
// Contract: main thread. Published in NotificationAlert::Inst while its scene has one. Only play requests make a
// card; a request with a missing or bad value makes none.
#pragma once

#include "lobby/AlertType.h"
#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Templates.h"

namespace platform {
class RectTransform;
}  // namespace platform

class NotificationAlert : public platform::Published<NotificationAlert> {
public:
    platform::Template AlertPrefb;
    platform::Handle<platform::RectTransform> _trans;

    void Awake() override;
    void GenerateAlert(const platform::Json& e, AlertType typ);
};
