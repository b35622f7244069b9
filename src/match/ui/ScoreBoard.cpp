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
        return;
    }
    if (overStrip.size() >= 10) overStrip.erase(overStrip.begin());
    overStrip.push_back(std::move(lbl));
}

void ScoreBoard::DisplaySixDist() {
    const float dist = GS::Inst ? GS::Inst->SixDist : 0.f;
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", dist);
    std::string text = number;
    if (text.size() > 3 && text.compare(text.size() - 3, 3, ".00") == 0) text.erase(text.size() - 3);
    SixDistTxt = "SIX: <size=65>" + text + "</size>m";
}
