/*
 * Fills a two-player comparison card from the global state and times its appearance. Awake looks
 * up the canvas group, whose alpha FadeInUI changes, and Start launches the Show routine. Show
 * writes both columns through SetData, then waits, fades in, stays, fades out and schedules the
 * object's removal.
 */
#include "match/ui/OverView.h"

#include <string>

#include "core/GS.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"

using namespace Halvex::Cricket::Engine;

namespace {

void SetText(const platform::Handle<platform::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

void OverView::Awake() {
    group = gameObject()->GetComponent<platform::CanvasGroup>();
}

void OverView::Start() {
    StartCoroutine(Show());
}

void OverView::SetData(const UIOverviewInfo& uiInfo, const OverViewInfo& info) {
    SetText(uiInfo.RunTxt, info.TotalScore);
    SetText(uiInfo.WicketTxt, info.Wickets);
    SetText(uiInfo.BatAvgTxt, info.BattingAvrg);
    SetText(uiInfo.BowEchoTxt, info.BowlingEcho);
    // Sixes and fours share this label, so "12" and "30" show as "12,30"; FourTxt is then used for
    // the matches played.
    SetText(uiInfo.SixTxt, info.TotalSix + "," + info.TotalFours);
    SetText(uiInfo.FourTxt, info.TotalMatchPlayed);
    // The chance of winning is the server's figure; the card only adds the sign.
    SetText(uiInfo.WinProbTxt, info.WinProb + "%");
}

// Fades from a to b over half a second, whatever the time scale.
void OverView::SetHUD(float a, float b) {
    platform::Tween::Value(*gameObject(), a, b, 0.5f, [this](float v) { FadeInUI(v); }).SetIgnoreTimeScale(true);
}

void OverView::FadeInUI(float val) {
    if (group) group->alpha = val;
}

platform::Routine OverView::Show() {
    if (const GS* gs = GS::Inst) {
        // Used for a player without career figures, so the column is filled with default values
        // instead of keeping its earlier texts.
        static const OverViewInfo kNone;
        if (gs->userInfo) {
            SetText(PlayerInfo.Name, gs->userInfo->name);
            if (PlayerIcon) PlayerIcon->LoadIMG(gs->userInfo->PicUrl);
        }
        if (gs->OppInfo) {
            SetText(OppInfo.Name, gs->OppInfo->Name);
            if (OppIcon) OppIcon->LoadIMG(gs->OppInfo->Url);
        }
        SetData(PlayerInfo, gs->userInfo && gs->userInfo->overView ? *gs->userInfo->overView : kNone);
        SetData(OppInfo, gs->OppInfo && gs->OppInfo->overView ? *gs->OppInfo->overView : kNone);
    }
    co_await platform::WaitForSeconds{kFadeInAfter};
    SetHUD(0.f, 1.f);
    co_await platform::WaitForSeconds{kStay};
    SetHUD(1.f, 0.f);
    // The delay of 0.6 s is longer than the 0.5 s fade, whose callback still uses this object.
    platform::Destroy(gameObject(), kGoneAfterFadeOut);
}
