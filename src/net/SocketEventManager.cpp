#include "net/SocketEventManager.h"

#include <cassert>

#include "core/Constant.h"
#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/StumpControler.h"
#include "match/players/BatsMan.h"
#include "match/players/Umpire.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/EndlessResult.h"
#include "match/ui/GameResult.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "match/ui/InteractiveHelp.h"
#include "match/ui/ScoreBoard.h"
#include "net/HalvexConfig.h"
#include "net/LoginProcess.h"
#include "net/NetworkCheck.h"
#include "net/Request.h"
#include "net/SocketHandler.h"
#include "net/WireNumber.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "platform/store/ProtectedStore.h"

namespace {

using Halvex::Cricket::Engine::BallState;
using Halvex::Cricket::Engine::BowlingControllerStatus;
using Halvex::Cricket::Engine::CameraTAG;
using Halvex::Cricket::Engine::GameMode;

// Both field resets begin alike: the ball in play dead with no fielder chosen, the stumps and the camera
// viewpoints back, every player reset and the bowler sent to his mark.
void ResetBallInPlayAndPlayers() {
    if (GamePlay* play = GamePlay::Inst) {
        play->ballState = BallState::Dead;
        play->FielderToBActive.clear();
        play->isIdealTime = true;
        if (play->BattingEnd) play->BattingEnd->Reset();
        if (play->BowlingEnd) play->BowlingEnd->Reset();
    }
    if (Umpire* umpire = Umpire::Inst) umpire->OnFieldReset();
    if (CameraMovements* director = CameraMovements::Inst) director->ResetBowlingCamVP();
    CricketEventManager::ResetPlayer();
    CricketEventManager::SetBowlerPosition();
}

void ParkBall() {
    if (Ball* ball = Ball::Inst) {
        ball->ResetPos();
        ball->HideBall(true);
    }
}

void ResetDirection() {
    if (BattingController* batting = BattingController::Inst) batting->ResetDirectionController();
}

void ResetStriker() {
    if (BatsMan* striker = BatsMan::Inst) striker->Reset();
}

void PlaceFielders() {
    if (GroundView* map = GroundView::Inst) map->LoadFilding();
}

// The field reset of a match without a server, the same in training, practice and endless.
void ResetFieldLocal() {
    ResetBallInPlayAndPlayers();
    ParkBall();
    ResetStriker();
    ResetDirection();
    if (BowlingController* bowling = BowlingController::Inst) bowling->SetPredefData();
    CricketEventManager::SetCamera(CameraTAG::PITCHCAM);
    PlaceFielders();
    if (ScoreBoard* board = ScoreBoard::Inst) board->ResetLbls();
}

void NextNetPracticeBall() {
    InteractiveHelp* help = InteractiveHelp::Inst;
    if (help && help->balls <= 1) {
        platform::Behaviour* host = SocketEventManager::Inst;
        if (!host) host = help;
        host->StartCoroutine(help->StartNetPractice());
    } else if (HUDManager* hud = HUDManager::Inst) {
        hud->ShowYouAreDoneAlert();
    }
}

// A local innings that ended: practice shows its first-innings card or the match result, endless its result.
void ShowInningsResult(GameMode mode, bool secondInnings) {
    if (mode == GameMode::Endless) {
        if (EndlessResult* result = EndlessResult::Inst) result->Display();
        return;
    }
    GameResult* result = GameResult::Inst;
    if (!result) return;
    if (secondInnings) {
        result->SetSecondInningUILocal();
    } else {
        result->FirstInningUILocal();
    }
}

void NextLocalBall(bool userBats) {
    if (userBats) {
        if (BattingController* batting = BattingController::Inst) batting->Init();
        if (BowlingController* bowling = BowlingController::Inst) bowling->SetBowlControlSequenceAuto();
        return;
    }
    if (BowlingController* bowling = BowlingController::Inst) {
        bowling->curState = BowlingControllerStatus::None;
        bowling->SetControl();
    }
    if (BattingController* batting = BattingController::Inst) batting->HideShotTimingLbl();
}

}  // namespace

double SocketEventManager::VersionNumber() {
    return WireDecimal(HalvexConfig::Version);
}

platform::Json SocketEventManager::RLR() {
    platform::Json data = platform::Json::object();
    data["UserId"] = GS::Inst && GS::Inst->userInfo ? GS::Inst->userInfo->ID : std::string();
    data["det"] = HalvexConfig::deviceTyp;
    data["speed"] = NetworkCheck::Speed;
    data["tok"] = platform::ProtectedStore::GetString(SocketHandler::kSessionTokenKey, "");
    return MakeRequest("RLR", std::move(data));
}

platform::Json SocketEventManager::FBSignup() {
    const LoginProcess* login = LoginProcess::Inst;
    platform::Json data = platform::Json::object();
    data["id"] = login ? login->ID : std::string();
    data["un"] = login ? login->Name : std::string();
    data["email"] = login ? login->EmailID : std::string();
    data["at"] = platform::ProtectedStore::GetString("AT", "");
    data["sno"] = HalvexConfig::deviceUniqueIdentifier;
    data["dids"] = HalvexConfig::DEVICE_TOKEN;
    data["det"] = HalvexConfig::deviceTyp;
    data["os"] = Constant::OSInfo;
    data["dc"] = Constant::DVCInfo;
    data["ver"] = VersionNumber();
    data["speed"] = NetworkCheck::Speed;
    data["ult"] = "FBSignup";
    data["prms"] = platform::Prefs::GetString("PER", "");
    return MakeRequest("FBSignup", std::move(data));
}

platform::Json SocketEventManager::GuestSignUp() {
    platform::Json data = platform::Json::object();
    data["sno"] = HalvexConfig::deviceUniqueIdentifier;
    data["ult"] = "guest";
    data["det"] = HalvexConfig::deviceTyp;
    data["dids"] = HalvexConfig::DEVICE_TOKEN;
    data["os"] = Constant::OSInfo;
    data["ver"] = VersionNumber();
    data["speed"] = NetworkCheck::Speed;
    data["dc"] = Constant::DVCInfo;
    return MakeRequest("GuestSignup", std::move(data));
}

platform::Json SocketEventManager::BuildTrackReport(int start, int comp, int exit, const std::string& res) {
    assert(GS::Inst && "the match report needs the global state");
    const GS& gs = *GS::Inst;
    platform::Json data = platform::Json::object();
    data["gt"] = static_cast<int>(gs.gameMode);
    data["start"] = start;
    data["comp"] = comp;
    data["exit"] = exit;
    data["over"] = gs.curInningInfo ? gs.curInningInfo->targetOvers : 0;
    data["autoplay"] = gs.AutoPlayId;
    data["res"] = res;
    return MakeRequest("TRACKREPO", std::move(data));
}

void SocketEventManager::SubmitReportTOFirebase(int start, int comp, int exit, const std::string& res) {
    const platform::Json request = BuildTrackReport(start, comp, exit, res);
    GS::Inst->AutoPlayId = 0;
    SendBuiltRequest(request);
}

void SocketEventManager::SubmitReportTOFirebase(int start, int comp, int exit) {
    SubmitReportTOFirebase(start, comp, exit, "");
}

void SocketEventManager::SendQuestInfoToServer(int six, int four, int run, int wkt, int htk) {
    MatchRequests::SendQuestInfoToServer(six, four, run, wkt, htk);
}

void SocketEventManager::SendOutEventToServer(Halvex::Cricket::Engine::WicketType typ) {
    MatchRequests::SendOutEventToServer(typ);
}

void SocketEventManager::Awake() { MatchRequests::SetBetweenBallsDriver(&SocketEventManager::ReadyForNewBall); }

void SocketEventManager::OnDestroy() { MatchRequests::SetBetweenBallsDriver(nullptr); }

void SocketEventManager::ReadyForNewBall() {
    GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo) {
        platform::LogWarning("SocketEventManager", "next ball asked for without an innings");
        return;
    }
    const Halvex::Cricket::Engine::MatchData& inning = *gs->curInningInfo;
    switch (gs->gameMode) {
        case GameMode::Training:
            ResetFieldLocal();
            NextNetPracticeBall();
            break;
        case GameMode::Practice:
        case GameMode::Endless:
            if (!inning.isFinished) {
                ResetFieldLocal();
                NextLocalBall(inning.isMyBatting);
            } else {
                ShowInningsResult(gs->gameMode, inning.isSecondInning);
            }
            break;
        case GameMode::Online:
        case GameMode::TBChallenge:
        case GameMode::RTChallenge:
            // After the innings' last ball the innings change comes from the server.
            if (!gs->isLastBallOfING) SendBuiltRequest(MakeRequest("RFNB"));
            break;
        case GameMode::None:
            break;
    }
}

void SocketEventManager::ResetAllNewBall() {
    ResetDirection();
    ResetStriker();
    ResetAllTimeOut();
}

void SocketEventManager::ResetAllTimeOut() {
    ResetBallInPlayAndPlayers();
    if (BattingController* batting = BattingController::Inst) batting->Init();
    if (BowlingController* bowling = BowlingController::Inst) bowling->curState = BowlingControllerStatus::None;
    ParkBall();
    PlaceFielders();
    CricketEventManager::SetCamera(CameraTAG::PITCHCAM);
}
