// The pop-up that asks the player to install a newer version: mandatory (no way on) or optional (a postpone
// button beside the update button). Its buttons call HalvexConfig::OnButtonClick ("update" or any other text).
// Contract: main thread. Published in VersionUpdate::Inst; the box grows in and shrinks out over 1 s, ignoring
// the time scale.
#pragma once

#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class VersionUpdate : public platform::Published<VersionUpdate> {
public:
    // Set in the scene.
    platform::Handle<platform::RectTransform> Popup;
    platform::Handle<platform::RectTransform> laterBtn;
    platform::Handle<platform::RectTransform> UpdateBtn;
    platform::Handle<platform::Text> Msg;
    platform::Handle<platform::Text> Title;

    void Show(bool isForceFully);
    void Hide();
    void OnValChange(float val);
};
