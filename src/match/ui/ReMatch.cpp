/*
 * Settles a rematch from two flags, one for this player's click and one for the other side's
 * answer, in whichever order they come. OnReplay and OnReplayByOpp each set their own flag and
 * look at the other's; the one that completes the pair marks the innings and schedules
 * StartRematch. Silence becomes a refusal through OnRematchWaitExpired, and outside online play a
 * coroutine gives the opponent's answer.
 */
#include "match/ui/ReMatch.h"

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "core/SoundManager.h"
#include "match/ui/GameResult.h"
#include "match/ui/LiveEventHandler.h"
#include "net/Loading.h"
#include "net/SocketHandler.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"

using namespace Halvex::Cricket::Engine;

namespace {

void SetInteractable(const platform::Handle<platform::Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

void SetShown(const platform::Handle<platform::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

void ReMatch::RegisterMethods() {
    using platform::Methods;
    Methods::Register<ReMatch>("OnReplay", &ReMatch::OnReplay);
    // Invoke and CancelInvoke below pass this name and the next as strings, so a rename has to
    // change both places.
    Methods::Register<ReMatch>("StartRematch", &ReMatch::StartRematch);
    Methods::Register<ReMatch>("OnRematchWaitExpired", &ReMatch::OnRematchWaitExpired);
}

void ReMatch::OnEnable() {
    CricketEventManager::OnRematchTimeOut.Subscribe(this, &ReMatch::RematchTimeOut);
}

void ReMatch::OnDisable() {
    CricketEventManager::OnRematchTimeOut.Unsubscribe(this, &ReMatch::RematchTimeOut);
}

void ReMatch::OnReplay() {
    GS* gs = GS::Inst;
    // Nothing in this class sets isRematchClicked back, so a further click neither sends a second
    // offer nor starts a second timer.
    if (!gs || !gs->curInningInfo || isRematchClicked) return;
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    GameResult* card = GameResult::Inst;
    if (card) SetInteractable(card->BtnHome, false);
    if (gs->gameMode != GameMode::Online) {
        gs->isCanRePlay = true;
        if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
        gs->LoadNextScene("Menu");
        // The routine waits a second before it answers, so isRematchClicked, set on the next line,
        // is already true when OnReplayByOpp tests it.
        StartCoroutine(CheckReplayWithRobot());
        isRematchClicked = true;
        return;
    }
    if (card) {
        card->SetReMatchMSG("user", "I want to play");
        SetShown(card->BtnUserRematch, false);
    }
    const MatchData& inning = *gs->curInningInfo;
    platform::Json data = platform::Json::object();
    data["rUserId"] = inning.OppID;
    data["type"] = std::to_string(inning.targetOvers);
    data["gt"] = static_cast<int>(gs->gameMode);
    data["coins"] = inning.coins;
    LiveEventHandler::Send("REMATCH", std::move(data));
    isRematchClicked = true;
    // The opponent asked first, so the pair is complete and no wait is started.
    if (isGotReplayfromOpp) {
        gs->curInningInfo->isgotRematch = true;
        Invoke("StartRematch", 2.f);
        return;
    }
    Invoke("OnRematchWaitExpired", gs->UIClickThresholdTime);
}

void ReMatch::OnReplayByOpp(int res) {
    NeighbourCalls::Note("ReMatch.OnReplayByOpp");
    GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo) return;
    // Set for a refusal too: it means that the other side has answered, which is what
    // OnRematchWaitExpired tests.
    isGotReplayfromOpp = true;
    CancelInvoke("OnRematchWaitExpired");
    GameResult* card = GameResult::Inst;
    if (res < 0) {
        if (card) {
            if (isRematchClicked) card->SetReMatchMSG("opp", "I'm busy now");
            SetShown(card->BtnUserRematch, false);
            SetShown(card->BtnNewMatch, true);
            SetInteractable(card->BtnHome, true);
        }
        gs->curInningInfo->isgotRematch = false;
        gs->isCanRejoin = false;
        gs->SetPrevMatch(0);
        Invoke("StartRematch", 4.f);
        return;
    }
    if (card) card->SetReMatchMSG("opp", "I want to play");
    // An offer that comes before this player's click is just remembered; OnReplay finds the flag
    // and schedules the rematch itself.
    if (!isRematchClicked) return;
    gs->curInningInfo->isgotRematch = true;
    Invoke("StartRematch", 2.f);
}

void ReMatch::StartRematch() {
    GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo) return;
    // Refusal and agreement both end here, so isgotRematch must be settled before the delay runs
    // out: false sends "HOME" first in an online match.
    if (!gs->curInningInfo->isgotRematch && gs->gameMode == GameMode::Online) {
        platform::Json request = platform::Json::object();
        request["en"] = "HOME";
        request["data"] = platform::Json::object();
        if (SocketHandler* socket = SocketHandler::Inst) socket->SendData(request);
    }
    gs->LoadNextScene("Menu");
}

platform::Routine ReMatch::CheckReplayWithRobot() {
    co_await platform::WaitForSeconds{1.f};
    OnReplayByOpp(1);
}

void ReMatch::RematchTimeOut() {
    if (GameResult* card = GameResult::Inst) SetInteractable(card->BtnUserRematch, false);
}

void ReMatch::OnRematchWaitExpired() {
    if (isGotReplayfromOpp) return;
    platform::LogInfo("ReMatch", "no answer to the rematch offer; back to the lobby");
    OnReplayByOpp(-1);
}
