#include "match/ui/ScoreBoard.h"

#include <cstdio>
#include <string>

#include "core/GS.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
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

void ScoreBoard::GenerateNewBall(std::string lbl, bool isover) {
    if (isover) {
        overStrip.clear();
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
