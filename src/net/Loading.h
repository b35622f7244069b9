// The busy indicator: an animated overlay shown while a request is out, hidden by the reply's handler or by
// itself GS.UIClickThresholdTime (25 s) of scaled game time after it was shown. Showing it while it is shown
// keeps the first time-out.
// Contract: main thread. Published in Loading::Inst; shown at local scale 1, hidden at 0; every caller tests
// that it exists.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/RectTransform.h"

class Loading : public platform::Published<Loading> {
public:
    platform::Handle<platform::Animator> anim;          // set in the scene
    platform::Handle<platform::RectTransform> spinner;  // set in the scene: turns while the indicator shows
    int Anim_PlayHD = 0;

    static void RegisterMethods();

    void Awake() override;
    void Update() override;
    void ShowLodingIndicator();
    void HideLodingIndicator();
    bool IsShown() const;
};
