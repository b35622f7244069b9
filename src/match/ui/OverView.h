// The head-to-head card before the first ball: the local player and the opponent side by side, each with his
// picture, name and career figures (runs, wickets, batting average, bowling economy, sixes and fours, matches
// played) and his chance of winning. When it first becomes active it fills itself from the global state, fades
// in after half a second, stays five seconds, fades out and removes its object.
// Contract: main thread. Published in OverView::Inst. The HUD activates the card's object at a fresh match.
#pragma once

#include "core/OverViewInfo.h"
#include "match/ui/UIOverviewInfo.h"
#include "net/IMGLoader.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/routine/Routine.h"
#include "platform/ui/CanvasGroup.h"

class OverView : public platform::Published<OverView> {
public:
    static constexpr float kFadeInAfter = 0.5f;
    static constexpr float kStay = 5.f;
    static constexpr float kGoneAfterFadeOut = 0.6f;

    // Scene references.
    platform::Handle<IMGLoader> PlayerIcon;
    platform::Handle<IMGLoader> OppIcon;
    UIOverviewInfo PlayerInfo;
    UIOverviewInfo OppInfo;
    platform::Handle<platform::CanvasGroup> group;

    void Awake() override;
    void Start() override;

    static void SetData(const UIOverviewInfo& uiInfo, const Halvex::Cricket::Engine::OverViewInfo& info);
    void SetHUD(float a, float b);
    void FadeInUI(float val);

private:
    platform::Routine Show();
};
