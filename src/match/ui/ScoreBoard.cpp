#include "match/ui/ScoreBoard.h"

#include <cstdio>
#include <string>

#include "core/GS.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/ui/BowlingController.h"
#include "platform/json/Fields.h"
#include "platform/object/Methods.h"

using namespace Halvex::Cricket::Engine;

void ScoreBoard::RegisterMethods() {
    platform::Methods::Register<ScoreBoard>("DisplayHeighLight", &ScoreBoard::DisplayHeighLight);
}

std::string ScoreBoard::FormatDecimal(float value) {
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", static_cast<double>(value));
    std::string text = number;
    if (text.size() > 3 && text.compare(text.size() - 3, 3, ".00") == 0) text.erase(text.size() - 3);
    return text;
}

void ScoreBoard::UpdateOverBallLive() {
    GamePlay* play = GamePlay::Inst;
    GS* gs = GS::Inst;
    if (!play || !gs) return;
    platform::Json data = platform::Json::object();
    data["gt"] = static_cast<int>(gs->gameMode);
    data["extra"] = std::string(EnumName(play->ballExtraTyp));
    data["bye"] = std::string(EnumName(play->runExtraTyp));
    data["run"] = static_cast<int>(play->ballTyp);
    data["wkt"] = std::string(EnumName(play->WktTyp));
    data["pt"] = gs->curInningInfo && gs->curInningInfo->isMyBatting ? "bat" : "ball";
    data["nbwr"] = 0;
    MatchRequests::Send("SLR", std::move(data));
}

void ScoreBoard::OnReset() {
    overStrip.clear();
}

void ScoreBoard::OnReceivedLiveScore(const platform::Json& data) {
    GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo) return;
    MatchData& inning = *gs->curInningInfo;
    const int shownOvers = inning.overs;
    // Read whole before it is shown: a bad value leaves the board as it was.
    const int score = platform::ReadInt(data, "live_score");
    const int wicket = platform::ReadInt(data, "live_wicket");
    const int overs = platform::ReadInt(data, "live_over");
    const int overBalls = platform::ReadInt(data, "live_overball");
    const int htk = platform::ReadInt(data, "htk");
    const bool freeHit = platform::ReadBool(data, "fh");
    std::vector<std::string> labels;
    for (const platform::Json& label : platform::ReadArray(data, "ball")) labels.push_back(GS::GetTrimmed(label));
    inning.score = score;
    inning.wicket = wicket;
    inning.overs = overs;
    inning.overBalls = overBalls;
    inning.PrevWicketCount = htk;
    inning.isFreeHit = freeHit;
    inning.balls.clear();
    OnReset();
    // A reply that starts a new over leaves the strip empty until the next one.
    if (overs == shownOvers) {
        for (std::string& label : labels) {
            inning.balls.push_back(label);
            GenerateNewBall(std::move(label), false);
        }
    }
    if (BowlingController* bowling = BowlingController::Inst) bowling->SetFreeHitLbl();
    UpdateScoreBoard();
}

void ScoreBoard::GenerateNewBall(std::string lbl, bool isover) {
    if (isover) {
        OnReset();
    } else {
        if (overStrip.size() >= 10) overStrip.erase(overStrip.begin());
        overStrip.push_back(lbl);
    }
    onNewBall.Invoke(lbl, isover);
}

void ScoreBoard::DisplaySixDist() {
    const float dist = GS::Inst ? GS::Inst->SixDist : 0.f;
    SixDistTxt = "SIX: <size=65>" + FormatDecimal(dist) + "</size>m";
}

void ScoreBoard::DisplayBowlSpeed() {
    const float speed = GS::Inst ? GS::Inst->BowlSpeed : 0.f;
    if (ballSpeedTxt) ballSpeedTxt->SetText("Speed:<size=65>" + FormatDecimal(speed) + "</size> km/h");
}

void ScoreBoard::UpdateScoreBoard() {
    const GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo) return;
    const MatchData& inning = *gs->curInningInfo;
    if (scoreTxt) scoreTxt->SetText(std::to_string(inning.score) + "/" + std::to_string(inning.wicket));
    std::string overs = std::to_string(inning.overs) + "." + std::to_string(inning.overBalls);
    if (gs->gameMode != GameMode::Endless) overs += "/" + std::to_string(inning.targetOvers) + ".0";
    if (overTxt) overTxt->SetText(overs);
    if (targetTxt) {
        const bool chase = inning.isSecondInning && gs->prevInningInfo;
        targetTxt->SetText(chase ? "Target: " + std::to_string(gs->prevInningInfo->score + 1) : std::string());
    }
}

void ScoreBoard::ResetLbls() {
    if (ballSpeedTxt) ballSpeedTxt->SetText("");
    SixDistTxt.clear();
}

void ScoreBoard::SetBattingTeamTitle(std::string title) {
    if (battingTeamTitleTxt) battingTeamTitleTxt->SetText(std::move(title));
}
