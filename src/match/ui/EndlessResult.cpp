/*
 * Fills the endless-mode score card from the current innings and handles its two ways out. Display
 * writes the texts first, then lets the two panels grow in and raises the NONE camera tag.
 * OnButtonClick receives the button's word and either tells the server and loads the lobby, or
 * sets up a new innings in GS and loads the match scene again.
 */
#include "match/ui/EndlessResult.h"

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "core/SoundManager.h"
#include "net/SocketEventManager.h"
#include "net/SocketHandler.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/tween/Tween.h"

using namespace Halvex::Cricket::Engine;

namespace {

void SetText(const platform::Handle<platform::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void SetInteractable(const platform::Handle<platform::Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

void GrowIn(const platform::Handle<platform::RectTransform>& rect, float seconds) {
    if (!rect) return;
    // Ignoring the time scale lets the card grow even when the match clock is stopped.
    platform::Tween::Scale(*rect->gameObject(), {1.f, 1.f, 1.f}, seconds)
        .SetEase(platform::Ease::OutExpo)
        .SetIgnoreTimeScale(true);
}

}  // namespace

void EndlessResult::RegisterMethods() {
    platform::Methods::Register<EndlessResult>("OnButtonClick", &EndlessResult::OnButtonClick);
}

void EndlessResult::Display() {
    isShown = true;
    if (SoundManager* sound = SoundManager::Inst) sound->StopBG();
    const GS* gs = GS::Inst;
    const MatchData* inning = GS::CurrentInning();
    // Without an innings the score is 0 and the score texts keep what they had.
    score = inning ? inning->score : 0;
    if (inning) {
        // 12 overs and 3 balls read "12.3": the digit after the point counts balls and is no
        // decimal fraction.
        const std::string overs = std::to_string(inning->overs) + "." + std::to_string(inning->overBalls);
        SetText(TitleTxt, "YOUR SCORE");
        SetText(DetailTxt, std::to_string(inning->score) + " in " + overs + " overs");
        SetText(ScoreTxt, std::to_string(inning->score) + "/" + std::to_string(inning->wicket));
        SetText(RRTxt, inning->GetRunRate());
        SetText(OverTxt, "Overs: " + overs);
    }
    SetText(NameTxt, gs && gs->userInfo ? gs->userInfo->name : std::string());
    GrowIn(cardRect, 0.5f);
    CricketEventManager::SetCamera(CameraTAG::NONE);
    SocketEventManager::SubmitReportTOFirebase(1, 1, 0);
    GrowIn(userDetailRect, 1.f);
}

void EndlessResult::OnButtonClick(std::string arg) {
    GS* gs = GS::Inst;
    if (!gs) return;
    if (arg == "Home") {
        if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
        SetInteractable(HomeBtn, false);
        gs->isCanRejoin = false;
        gs->SetPrevMatch(0);
        platform::Json request = platform::Json::object();
        request["en"] = "HOME";
        request["data"] = platform::Json::object();
        if (SocketHandler* socket = SocketHandler::Inst) socket->SendData(request);
        gs->LoadNextScene("Menu");
    } else if (arg == "Replay") {
        // Both buttons close before the new match is set up, so a second tap cannot start it
        // twice.
        SetInteractable(HomeBtn, false);
        SetInteractable(ReplayBtn, false);
        // The side is read before StartNewMatch sets up the next innings and written back
        // afterwards; read later, it would be the new innings' value.
        const bool myBatting = gs->curInningInfo && gs->curInningInfo->isMyBatting;
        // The robot of the finished innings stays the opponent.
        gs->StartNewMatch(GameMode::Endless, kOvers);
        if (gs->curInningInfo) gs->curInningInfo->isMyBatting = myBatting;
        SocketEventManager::SubmitReportTOFirebase(1, 0, 0);
        gs->LoadNextScene("Cricket");
    }
}
