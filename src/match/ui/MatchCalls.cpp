/*
 * Forwards requests to whichever match-scene object is currently published and drops them when
 * that object does not exist. Each forwarder goes through Reached, which checks the instance and
 * notes the call under its name, before it touches the instance. No state is kept here.
 */
#include "match/ui/MatchCalls.h"

#include "core/NeighbourCalls.h"
#include "match/players/BatsMan.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "match/ui/HighLightEffect.h"
#include "platform/ui/Text.h"

namespace {

// Notes the call when the instance exists; false when there is none (the call does nothing then).
template <class T>
bool Reached(const char* call) {
    // The check comes before the note, so a dropped call is not noted either.
    if (T::Inst == nullptr) return false;
    NeighbourCalls::Note(call);
    return true;
}

}  // namespace

void MatchCalls::ShowAnotherLoginAlert() {
    if (Reached<HUDManager>("HUDManager.ShowAnotherLoginAlert")) HUDManager::Inst->ShowAnotherLoginAlert();
}

void MatchCalls::ShowNotEnoughCoins(const platform::Json& e) {
    if (Reached<HUDManager>("HUDManager.ShowNotEnoughCoins")) HUDManager::Inst->ShowNotEnoughCoins(e);
}

void MatchCalls::ClearLoadingInstruction() {
    // The note is made as soon as a HUD exists, even when its LoadingInstruction handle is empty
    // and no text changes.
    if (Reached<HUDManager>("HUDManager.LoadingInstruction") && HUDManager::Inst->LoadingInstruction)
        HUDManager::Inst->LoadingInstruction->SetText("");
}

void MatchCalls::SetMapInFront(bool val) {
    if (Reached<GroundView>("GroundView.SetInFront")) GroundView::Inst->SetInFront(val);
}

void MatchCalls::OnReceiveScoreFromServer(const platform::Json& data) {
    if (Reached<HighLightEffect>("HighLightEffect.OnReceiveScoreFromServer"))
        HighLightEffect::Inst->OnReceiveScoreFromServer(data);
}

void MatchCalls::PlayWinningGestures(const std::string& res) {
    if (Reached<BatsMan>("BatsMan.PlayWinningGestures")) BatsMan::Inst->PlayWinningGestures(res);
}
