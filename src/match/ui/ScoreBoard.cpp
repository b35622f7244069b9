/*
 * Keeps the footer, the over strip and the stadium lines in step with the current innings held by
 * GS. A server reply goes through OnReceivedLiveScore, which stores the figures in the innings,
 * refills the strip through GenerateNewBall and then has UpdateScoreBoard write the texts. The
 * speed and six labels run apart from this: a Display call writes the text and starts a tween
 * whose values come back through the Move methods, and ResetLbls puts the labels down again.
 */
#include "match/ui/ScoreBoard.h"

#include <string>

#include "core/GS.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/ui/BowlingController.h"
#include "match/ui/OverBallStrip.h"
#include "match/ui/RisingLabel.h"
#include "platform/json/Fields.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"

using namespace Halvex::Cricket::Engine;

namespace {

void SetText(const platform::Handle<platform::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace

void ScoreBoard::RegisterMethods() {
    platform::Methods::Register<ScoreBoard>("DisplayHeighLight", &ScoreBoard::DisplayHeighLight);
}

void ScoreBoard::Awake() {
    ballLbls.clear();
    PlaceFooter();
}

void ScoreBoard::PlaceFooter() {
    const GameMode mode = GS::CurrentMode();
    const bool shown = mode == GameMode::Online || mode == GameMode::TBChallenge || mode == GameMode::Practice ||
                       mode == GameMode::Endless;
    // kFooterShown is -88, so the footer sits at y -88 when shown and at 88 when hidden.
    RisingLabel::SetY(footerRect, shown ? kFooterShown : -kFooterShown);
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
    // Without a current innings this reports "ball", as when the other side bats.
    data["pt"] = gs->curInningInfo && gs->curInningInfo->isMyBatting ? "bat" : "ball";
    data["nbwr"] = 0;
    MatchRequests::Send("SLR", std::move(data));
}

OverBallStrip::Parts ScoreBoard::Strip() {
    // Add and Clear both get the strip through this one bundle, so they work on the same texts,
    // labels and parent.
    return {overStrip, ballLbls, OverBallParent, OverBallPrefb, "OverBall", kBallLabelStep};
}

void ScoreBoard::OnReset() {
    OverBallStrip::Clear(Strip());
}

void ScoreBoard::OnReceivedLiveScore(const platform::Json& data) {
    GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo) return;
    MatchData& inning = *gs->curInningInfo;
    // Taken before inning.overs is overwritten, since the comparison below needs the overs shown
    // until now. With 2 shown, a reply of 2 refills the strip, while a reply of 3 leaves it empty.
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
            // The copy is stored before the label is moved into GenerateNewBall, as the move may
            // leave it empty.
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
        OverBallStrip::Add(Strip(), lbl);
    }
    // Listeners hear of a finished over as well as of a new label, and a server reply announces
    // its labels again whenever it refills the strip.
    onNewBall.Invoke(lbl, isover);
}

void ScoreBoard::DisplaySixDist() {
    const float dist = GS::Inst ? GS::Inst->SixDist : 0.f;
    const MatchData* inning = GS::CurrentInning();
    const float top = inning && inning->isFreeHit ? kSixUpOnFreeHit : kLabelsUp;
    // The callback holds a bare `this`; that works because the tween belongs to this component's
    // game object and ends with it.
    RisingLabel::Rise(*gameObject(), SixDistTxt, RisingLabel::Figure("SIX: ", 65, dist, "m"), kLabelsDown, top,
                      [this](float v) { MoveSIXLbl(v); });
}

void ScoreBoard::DisplayBowlSpeed() {
    const float speed = GS::Inst ? GS::Inst->BowlSpeed : 0.f;
    RisingLabel::Rise(*gameObject(), ballSpeedTxt, RisingLabel::Figure("Speed:", 65, speed, " km/h"), kLabelsDown,
                      kLabelsUp, [this](float v) { MoveSpeedLbl(v); });
}

void ScoreBoard::MoveSpeedLbl(float val) {
    RisingLabel::SetY(BowlSpeedParent, val);
}

void ScoreBoard::MoveSIXLbl(float val) {
    RisingLabel::SetY(SixDistParent, val);
}

void ScoreBoard::HideScoreBoard() {
    RisingLabel::SetY(footerRect, -kFooterShown);
}

void ScoreBoard::UpdateScoreBoard() {
    const GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo) return;
    const MatchData& inning = *gs->curInningInfo;
    const std::string score = std::to_string(inning.score) + "/" + std::to_string(inning.wicket);
    std::string overs = std::to_string(inning.overs) + "." + std::to_string(inning.overBalls);
    // The target is left out in Endless: 3 overs and 4 balls read "3.4" there and "3.4/5.0" in a
    // match of 5 overs.
    if (gs->gameMode != GameMode::Endless) overs += "/" + std::to_string(inning.targetOvers) + ".0";
    SetText(scoreTxt, score);
    SetText(overTxt, overs);
    ScoreTxt3D = "Score : " + score;
    OverTxt3D = "Over : " + overs;
    if (inning.isSecondInning && gs->prevInningInfo) {
        // The chasing side needs one run more than the previous innings made: 57 gives a target of
        // 58.
        const std::string target = std::to_string(gs->prevInningInfo->score + 1);
        SetText(targetTxt, target);
        TargetTxt3D = "Target: " + target;
    } else {
        TargetTxt3D = "Scoreboard";
    }
}

void ScoreBoard::ResetLbls() {
    RisingLabel::SetY(SixDistParent, kLabelsDown);
    RisingLabel::SetY(BowlSpeedParent, kLabelsDown);
    SetText(ballSpeedTxt, "");
    SetText(SixDistTxt, "");
}

void ScoreBoard::SetBattingTeamTitle(std::string title) {
    if (battingTeamTitleTxt) battingTeamTitleTxt->SetText(std::move(title));
}
