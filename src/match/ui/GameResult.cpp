#include "match/ui/GameResult.h"

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "core/SoundManager.h"
#include "match/engine/GamePlay.h"
#include "match/players/BatsMan.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "net/SocketEventManager.h"
#include "core/NeighbourCalls.h"
#include "net/SocketHandler.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/tween/Tween.h"

using namespace Halvex::Cricket::Engine;

namespace {

constexpr const char* kLog = "GameResult";

void SetText(const platform::Handle<platform::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void SetInteractable(const platform::Handle<platform::Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

void SetShown(const platform::Handle<platform::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

void GameResult::RegisterMethods() {
    using platform::Methods;
    Methods::Register<GameResult>("DisplayResScreen", &GameResult::DisplayResScreen);
    Methods::Register<GameResult>("OnHomeBtnClick", &GameResult::OnHomeBtnClick);
}

void GameResult::Awake() {
    if (_trans) _trans->SetLocalScale(platform::vec3::zero);
}

std::string GameResult::TargetText(int score, int targetOvers) {
    return std::to_string(score + 1) + " runs <size=10>in " + std::to_string(targetOvers) + " overs</size>";
}

void GameResult::SetInningUI(const InningUI& ui, const MatchData& inning) {
    SetText(ui.Score, std::to_string(inning.score) + "/" + std::to_string(inning.wicket));
    SetText(ui.RR, inning.GetRunRate());
    SetText(ui.Over, std::to_string(inning.overs) + "." + std::to_string(inning.overBalls) + "/" +
                         std::to_string(inning.targetOvers) + ".0");
}

void GameResult::SetNames() {
    const GS* gs = GS::Inst;
    SetText(UserUI.Name, gs->userInfo ? gs->userInfo->name : std::string());
    SetText(OPPUI.Name, gs->OppInfo ? gs->OppInfo->Name : std::string());
}

void GameResult::Show() {
    if (_trans) _trans->SetLocalScale(platform::vec3::one);
    StartCoroutine(ApplyEffet(true));
    CricketEventManager::SetCamera(CameraTAG::NONE);
}

void GameResult::FirstInningUILocal() {
    const GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo) return;
    const MatchData& inning = *gs->curInningInfo;
    SetNames();
    SetInningUI(inning.isMyBatting ? UserUI : OPPUI, inning);
    const std::string opp = gs->OppInfo ? gs->OppInfo->Name : std::string();
    SetText(WinTitle, inning.isMyBatting ? opp + " NEED" : "YOU NEED");
    SetText(Windetail, TargetText(inning.score, inning.targetOvers));
    SetShown(BtnHome, false);
    SetShown(BtnRePlay, false);
    SetShown(BtnUserRematch, false);
    Show();
}

void GameResult::SetSecondInningUILocal() {
    GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo || !gs->prevInningInfo) return;
    const MatchData& current = *gs->curInningInfo;
    const MatchData& previous = *gs->prevInningInfo;
    SetNames();
    SetInningUI(UserUI, current.isMyBatting ? current : previous);
    SetInningUI(OPPUI, current.isMyBatting ? previous : current);
    SetText(SecInnMsg, "");
    Result = GamePlay::Inst ? GamePlay::Inst->GetWinConditions() : std::string("tie");
    const std::string opp = gs->OppInfo ? gs->OppInfo->Name : std::string();
    if (Result == "win") {
        SetText(WinTitle, "YOU WON");
        SetText(Windetail, "Congratulation! You won this match.");
        OnWinnerDeclare("win");
    } else if (Result == "lose") {
        gs->lostBatsCount = current.targetOvers;
        SetText(WinTitle, opp + " WON");
        SetText(Windetail, "Oops! You need to practice more");
        OnWinnerDeclare("lose");
    } else {
        SetText(WinTitle, "IT'S TIE");
        SetText(Windetail, "Oops! You need to practice more");
    }
    SocketEventManager::SubmitReportTOFirebase(1, 1, 0, Result);
    Invoke("DisplayResScreen", 3.f);
}

void GameResult::OnWinnerDeclare(std::string res) {
    const GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo) return;
    // The gesture is the striker's: the robot batting flips the local player's result.
    std::string gesture;
    if (gs->curInningInfo->isMyBatting) {
        gesture = res == "win" ? "win" : "lose";
    } else {
        gesture = res == "win" ? "lose" : "win";
    }
    if (BatsMan* striker = BatsMan::Inst) striker->PlayWinningGestures(gesture);
}

void GameResult::OnSetFirstInningStatus(const platform::Json& /*status*/) {
    NeighbourCalls::Note("GameResult.OnSetFirstInningStatus");
    platform::LogWarning(kLog, "the server's first-innings card is not shown by this card; ignored");
}

void GameResult::OnCheckFinalStatus(const platform::Json& /*status*/) {
    NeighbourCalls::Note("GameResult.OnCheckFinalStatus");
    platform::LogWarning(kLog, "the server's final result is not shown by this card; ignored");
}

void GameResult::DisplayResScreen() { Show(); }

void GameResult::OnScale(float val) {
    if (OppRect) OppRect->SetLocalScale({val, val, val});
    if (UserRect) UserRect->SetLocalScale({val, val, val});
    if (TitleRect) TitleRect->SetLocalScale({1.f, val, 1.f});
    if (DetailRect) DetailRect->SetLocalScale({1.f, val, 1.f});
}

platform::Routine GameResult::ApplyEffet(bool isIN) {
    if (GroundView* map = GroundView::Inst) map->SetInFront(false);
    if (HUDManager* hud = HUDManager::Inst) hud->ShowEventMissMatchWarning(false);
    if (SoundManager* sound = SoundManager::Inst) sound->StopBG();
    platform::Tween::Value(*gameObject(), isIN ? 0.f : 1.f, isIN ? 1.f : 0.01f, 0.5f, [this](float v) { OnScale(v); })
        .SetEase(isIN ? platform::Ease::OutBack : platform::Ease::OutExpo)
        .SetIgnoreTimeScale(true);
    co_await platform::WaitForSeconds{1.f};
    if (!isIN) co_return;
    GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo) co_return;
    if (gs->curInningInfo->isSecondInning) {
        if (gs->gameMode == GameMode::Practice || gs->gameMode == GameMode::Endless) {
            SetShown(BtnHome, true);
            SetShown(BtnRePlay, true);
            SetInteractable(BtnHome, true);
            SetInteractable(BtnRePlay, true);
        }
        co_return;
    }
    SetInteractable(BtnHome, true);
    SetInteractable(BtnRePlay, true);
    SetInteractable(BtnUserRematch, false);
    if (SecInnMsg) SecInnMsg->SetEnabled(true);
    for (int count = kSecondInningsCountDown;;) {
        SetText(SecInnMsg, "Second innings starts in " + std::to_string(count) + " seconds");
        --count;
        if (count < 1) {
            StartCoroutine(ApplyEffet(false));
            if (GS* state = GS::Inst) state->StartSecondInning();
            co_return;
        }
        co_await platform::WaitForSeconds{1.f};
    }
}

void GameResult::OnHomeBtnClick() {
    GS* gs = GS::Inst;
    if (!gs) return;
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    SetInteractable(BtnHome, false);
    gs->isCanRejoin = false;
    gs->SetPrevMatch(0);
    if (static_cast<int>(gs->gameMode) < 4) {
        // The server's answer takes the client back to the lobby.
        platform::Json request = platform::Json::object();
        request["en"] = "HOME";
        request["data"] = platform::Json::object();
        if (SocketHandler* socket = SocketHandler::Inst) socket->SendData(request);
    } else {
        gs->LoadNextScene("Menu");
    }
    gs->isBackThroughHome = true;
}
