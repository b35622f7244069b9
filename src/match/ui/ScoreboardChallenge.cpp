/*
 * Shows two innings side by side, the local one from the current innings in GS and the opponent's
 * from GS.OppInfo. Start draws both once; after that UpdateScoreBoardData takes each server
 * answer, picks the side by player id, stores the figures, refills that side's strip and redraws
 * its texts. The side buttons double as memory: Close turns one off when an innings ends, and
 * IsComplete reads that back when the waiting pop-up has to decide whether to show.
 */
#include "match/ui/ScoreboardChallenge.h"

#include "core/GS.h"
#include "match/ui/RisingLabel.h"
#include "match/ui/ScoreBoard.h"
#include "net/IMGLoader.h"
#include "platform/json/Fields.h"
#include "platform/object/GameObject.h"

using namespace Halvex::Cricket::Engine;

namespace {

void SetText(const platform::Handle<platform::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

std::string TextOf(const platform::Handle<platform::Text>& text) {
    return text ? text->text() : std::string();
}

void Close(const platform::Handle<platform::Button>& side) {
    if (side) side->interactable = false;
}

// One innings' figures of a server answer ("liveScore"), read whole before any is used.
struct LiveFigures {
    int score = 0, wicket = 0, overs = 0, overBalls = 0;
    std::vector<std::string> balls;
};

LiveFigures ReadLive(const platform::Json& live) {
    LiveFigures figures;
    figures.score = platform::ReadInt(live, "live_score");
    figures.wicket = platform::ReadInt(live, "live_wicket");
    figures.overs = platform::ReadInt(live, "live_over");
    figures.overBalls = platform::ReadInt(live, "live_overball");
    for (const platform::Json& label : platform::ReadArray(live, "ball"))
        figures.balls.push_back(GS::GetTrimmed(label));
    return figures;
}

}  // namespace

bool ScoreboardChallenge::IsComplete(const platform::Handle<platform::Button>& side) {
    // A missing button counts as not complete; ShowWaitingPopup has OppInfo.isInnComp as a second
    // source for the opponent.
    return side && !side->interactable;
}

// The length is one of two fixed texts, not targetOvers itself: 0 overs, 4 balls and a target of 2
// give "Over : 0.4/1.0", while a target of 3 or more ends in "/3.0".
std::string ScoreboardChallenge::OverLine(int overs, int overBalls, int targetOvers) {
    return "Over : " + std::to_string(overs) + "." + std::to_string(overBalls) + "/" +
           (targetOvers < 3 ? "1.0" : "3.0");
}

void ScoreboardChallenge::Awake() {
    rect = GetComponent<platform::RectTransform>();
    UserballLbls.clear();
    OppballLbls.clear();
    RisingLabel::SetY(rect, GS::CurrentMode() == GameMode::RTChallenge ? kShownY : kHiddenY);
}

void ScoreboardChallenge::Start() {
    UpdateScoreboard();
}

void ScoreboardChallenge::DrawUser() {
    const MatchData* inning = GS::CurrentInning();
    if (!inning) return;
    SetText(UserScore, std::to_string(inning->score) + "/" + std::to_string(inning->wicket));
    SetText(UserOver, OverLine(inning->overs, inning->overBalls, inning->targetOvers));
    if (ScoreBoard* board = ScoreBoard::Inst) {
        board->ScoreTxt3D = "Score : " + TextOf(UserScore);
        // OverLine has already put "Over : " in front, so unlike the score line this one takes no
        // caption.
        board->OverTxt3D = TextOf(UserOver);
    }
}

void ScoreboardChallenge::DrawOpp() {
    const GS* gs = GS::Inst;
    const MatchData* inning = GS::CurrentInning();
    if (!gs || !gs->OppInfo || !inning) return;
    const OppData& opp = *gs->OppInfo;
    SetText(OppScore, std::to_string(opp.score) + "/" + std::to_string(opp.wicket));
    // The opponent's overs are shown against the local innings' target, which is why this needs
    // the current innings as well as OppInfo.
    SetText(OppOver, OverLine(opp.overs, opp.overBalls, inning->targetOvers));
}

void ScoreboardChallenge::UpdateScoreboard() {
    const GS* gs = GS::Inst;
    if (!gs) return;
    if (gs->userInfo) {
        if (UserPic) UserPic->LoadIMG(gs->userInfo->PicUrl);
        SetText(UserName, gs->userInfo->name);
    }
    if (gs->OppInfo) {
        if (OppPic) OppPic->LoadIMG(gs->OppInfo->Url);
        SetText(OppName, gs->OppInfo->Name);
    }
    DrawUser();
    DrawOpp();
}

void ScoreboardChallenge::UpdateScoreBoardData(const platform::Json& obj) {
    GS* gs = GS::Inst;
    MatchData* inning = GS::CurrentInning();
    if (!gs || !inning || !gs->OppInfo) return;
    const platform::Json& live = platform::ReadObject(obj, "liveScore");
    const bool complete = platform::ReadBool(obj, "_iic");
    // An answer whose ID is not the local player's, or any answer while userInfo is absent, is
    // taken as the opponent's.
    const bool mine = gs->userInfo && platform::ReadText(obj, "ID") == gs->userInfo->ID;
    const LiveFigures figures = ReadLive(live);
    if (mine) {
        // Read here, still ahead of the first assignment, so that a bad value leaves the innings
        // untouched.
        const int hatTrick = platform::ReadInt(live, "htk");
        const int shownOvers = inning->overs;
        inning->score = figures.score;
        inning->wicket = figures.wicket;
        inning->overs = figures.overs;
        inning->overBalls = figures.overBalls;
        inning->PrevWicketCount = hatTrick;
        if (complete) {
            ShowWaitingPopup();
            gs->SetPrevMatch(0);
            Close(userSide);
            // The last over's labels stay on the strip.
            inning->overs = shownOvers;
        }
        // OppInfo can say that the opponent is done before an answer has closed that side; this
        // brings the button into line.
        if (gs->OppInfo->isInnComp) Close(oppSide);
        inning->balls.clear();
        OnResetUserBalls();
        // Within an over the count is unchanged and the strip is refilled; a new over leaves it
        // empty. A complete innings passes too, since its overs were put back above.
        if (inning->overs == shownOvers) {
            for (const std::string& label : figures.balls) {
                inning->balls.push_back(label);
                GenerateNewBallUser(label, false);
            }
        }
        DrawUser();
        return;
    }
    OppData& opp = *gs->OppInfo;
    const int shownOvers = opp.overs;
    opp.score = figures.score;
    opp.wicket = figures.wicket;
    opp.overs = figures.overs;
    opp.overBalls = figures.overBalls;
    if (complete) {
        Close(oppSide);
        // Put back for the same reason as on the local side: the test below then holds and the
        // final labels are drawn.
        opp.overs = shownOvers;
    }
    opp.balls.clear();
    OnResetOppBalls();
    if (opp.overs == shownOvers) {
        for (const std::string& label : figures.balls) {
            opp.balls.push_back(label);
            GenerateNewBallOpp(label, false);
        }
    }
    DrawOpp();
}

void ScoreboardChallenge::ShowWaitingPopup() {
    const GS* gs = GS::Inst;
    const bool oppDone = IsComplete(oppSide) || (gs && gs->OppInfo && gs->OppInfo->isInnComp);
    if (oppDone) return;
    // The pop-up is shown and hidden by its scale, one or zero, without deactivating its object,
    // so HideWaitingPopup has just this to undo.
    if (waitingPopup) waitingPopup->SetLocalScale(platform::vec3::one);
    SetText(waitingPopupTxt, kWaitingText);
}

void ScoreboardChallenge::HideWaitingPopup() {
    if (waitingPopup) waitingPopup->SetLocalScale(platform::vec3::zero);
}

OverBallStrip::Parts ScoreboardChallenge::UserStrip() {
    // Each side has its own texts, labels, parent and object name, so clearing one strip leaves
    // the other alone; the template and the step are shared.
    return {userStrip, UserballLbls, userballparent, OverBallPrefb, "UB", kBallLabelStep};
}

OverBallStrip::Parts ScoreboardChallenge::OppStrip() {
    return {oppStrip, OppballLbls, oppballparent, OverBallPrefb, "OB", kBallLabelStep};
}

void ScoreboardChallenge::GenerateNewBallUser(std::string lbl, bool isover) {
    if (isover) {
        OnResetUserBalls();
    } else {
        OverBallStrip::Add(UserStrip(), lbl);
    }
}

void ScoreboardChallenge::GenerateNewBallOpp(std::string lbl, bool isover) {
    if (isover) {
        OnResetOppBalls();
    } else {
        OverBallStrip::Add(OppStrip(), lbl);
    }
}

void ScoreboardChallenge::OnResetUserBalls() {
    OverBallStrip::Clear(UserStrip());
}

void ScoreboardChallenge::OnResetOppBalls() {
    OverBallStrip::Clear(OppStrip());
}

void ScoreboardChallenge::DisplayBowlSpeed() {
    const float speed = GS::Inst ? GS::Inst->BowlSpeed : 0.f;
    RisingLabel::Rise(*gameObject(), ballSpeedTxt, RisingLabel::Figure("Speed:", 20, speed, " km/h"), 0.f, kLabelsUp,
                      [this](float v) { MoveSpeedLbl(v); });
}

void ScoreboardChallenge::DisplaySixDist() {
    const float dist = GS::Inst ? GS::Inst->SixDist : 0.f;
    RisingLabel::Rise(*gameObject(), SixDistTxt, RisingLabel::Figure("SIX: ", 20, dist, "m"), 0.f, kLabelsUp,
                      [this](float v) { MoveSIXLbl(v); });
}

void ScoreboardChallenge::MoveSpeedLbl(float val) {
    RisingLabel::SetY(BowlSpeedParent, val);
}

void ScoreboardChallenge::MoveSIXLbl(float val) {
    RisingLabel::SetY(SixDistParent, val);
}

void ScoreboardChallenge::ResetLbls() {
    // Zero is where both rises start, so the next Display call begins without a jump.
    RisingLabel::SetY(BowlSpeedParent, 0.f);
    RisingLabel::SetY(SixDistParent, 0.f);
    SetText(ballSpeedTxt, "");
    SetText(SixDistTxt, "");
}

void ScoreboardChallenge::HideScoreBoard() {
    RisingLabel::SetY(rect, kHiddenY);
}
