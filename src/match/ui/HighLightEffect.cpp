/*
 * Turns a ball's outcome into a banner, and a server's answer into that outcome.
 * OnReceiveScoreFromServer hands the answer to ParseAndPrepareHeighlight, which overwrites the
 * ball in play and schedules DisplayEffect. That derives a tag and starts HandleHeighLight, which
 * fills the slots, updates the wicket count, places the slots and runs ApplyEffect. The values in
 * between live in GamePlay, GS and the current innings, so they must stay put until the delayed
 * calls have read them. Once ShowResultHighlight sets isWinnerDiclare, the steps that clear a
 * banner away do nothing.
 */
#include "match/ui/HighLightEffect.h"

#include "core/EnumNames.h"
#include "core/GS.h"
#include "match/engine/GamePlay.h"
#include "match/engine/PitchMark.h"
#include "match/players/Umpire.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "match/ui/InteractiveHelp.h"
#include "match/ui/ScoreBoard.h"
#include "match/ui/ScoreboardChallenge.h"
#include "platform/json/Fields.h"
#include "platform/json/ParseText.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/tween/Tween.h"

using namespace Halvex::Cricket::Engine;
using platform::Json;

namespace {

constexpr const char* kLog = "HighLightEffect";

// Null both without a global state and without a current innings, so callers need a single test.
MatchData* Inning() {
    return GS::Inst && GS::Inst->curInningInfo ? GS::Inst->curInningInfo.get() : nullptr;
}

// A value of an enumeration by its name or its number, or a field error.
template <class E>
E ReadEnum(const Json& data, std::string_view key) {
    // A name is tried first and a number second, so both spellings are accepted; a number that
    // belongs to no enumerator falls through to the field error below.
    const std::string text = GS::GetTrimmed(platform::ReadValue(data, key));
    if (const std::optional<E> named = EnumFromName<E>(text)) return *named;
    if (const std::optional<int> number = platform::ParseInt(text)) {
        if (const std::optional<E> value = EnumFromValue<E>(*number)) return *value;
    }
    throw platform::FieldError(key, "is not a known value");
}

// A slot's picture, with its name written on it.
void SetPicture(const platform::Handle<platform::Image>& image, const platform::Handle<platform::Text>& caption,
                const std::shared_ptr<platform::Sprite>& sprite) {
    // A null sprite leaves the old picture and caption in place. SetSlots relies on this for table
    // rows that have no picture for a slot.
    if (!sprite) return;
    if (image) image->sprite = sprite;
    if (caption) caption->SetText(sprite->name());
}

// Length of the sprite's name in bytes, the base of a slot's width; without an image or a sprite
// it is 0 and the slot gets no width.
float NameLength(const platform::Handle<platform::Image>& image) {
    return image && image->sprite ? static_cast<float>(image->sprite->name().size()) : 0.f;
}

// Picture and caption are switched together, or the written name would stay on screen after its
// picture is hidden.
void Enable(const platform::Handle<platform::Image>& image, const platform::Handle<platform::Text>& caption, bool on) {
    if (image) image->SetEnabled(on);
    if (caption) caption->SetEnabled(on);
}

bool Enabled(const platform::Handle<platform::Image>& image) {
    return image && image->enabled();
}

void PlaceAt(const platform::Handle<platform::RectTransform>& rect, glm::vec2 at) {
    if (rect) rect->SetAnchoredPosition(at);
}

// Scales by the same factor on each axis; 0 makes the object vanish while it stays active.
void ScaleObject(const platform::Handle<platform::GameObject>& object, float s) {
    if (object) object->transform()->SetLocalScale({s, s, s});
}

platform::RectTransform* RectOf(const platform::Handle<platform::GameObject>& object) {
    return object ? object->GetComponent<platform::RectTransform>() : nullptr;
}

}  // namespace

// Both methods are started through Invoke by these exact strings, so renaming one means changing
// its Invoke call as well.
void HighLightEffect::RegisterMethods() {
    platform::Methods::Register<HighLightEffect>("DisplayEffect", &HighLightEffect::DisplayEffect);
    platform::Methods::Register<HighLightEffect>("SetPitchCam", &HighLightEffect::SetPitchCam);
}

// An absent object leaves its handles null, which the later code tests before use. The handles
// must be filled before the two Enable calls, which act on them.
void HighLightEffect::TakeSlots() {
    RunIconRect = RectOf(RunIconObj);
    ExtraIconRect = RectOf(ExtraIconObj);
    blueRect = RectOf(BlueStripsObj);
    yellowRect = RectOf(YellowStripsObj);
    RunIcon = RunIconObj ? RunIconObj->GetComponent<platform::Image>() : nullptr;
    ExtraIcon = ExtraIconObj ? ExtraIconObj->GetComponent<platform::Image>() : nullptr;
    Enable(RunIcon, RunCaption, false);
    Enable(ExtraIcon, ExtraCaption, false);
}

// Builds the tag in two parts, wicket or extra first and then the runs: a no-ball hit for four
// gives "NB" plus "4", the "NB4" row of SetSlots.
std::string HighLightEffect::BannerTag() {
    const GamePlay* play = GamePlay::Inst;
    if (play == nullptr) return {};
    std::string tag;
    if (play->ballExtraTyp == BallExtraType::none) {
        if (play->WktTyp == WicketType::w || play->WktTyp == WicketType::lbw) tag = "WKT";
        if (play->WktTyp == WicketType::caught) tag = "CATCH";
    } else {
        // On an extra delivery a run-out outranks the extra's own name; other dismissals do not
        // count here, so the tag is the wide or the no-ball.
        tag = play->WktTyp == WicketType::runout ? "WKT" : play->ballExtraTyp == BallExtraType::wd ? "WD" : "NB";
    }
    if (play->ballTyp == BallType::Four) tag += "4";
    if (play->ballTyp == BallType::Six) tag += "6";
    return tag;
}

void HighLightEffect::DisplayEffect() {
    std::string tag = BannerTag();
    // The flag is good for one call and clears just the tag, so an over that ends on a boundary
    // can still get its "OVER" banner below.
    if (isBoundary) {
        isBoundary = false;
        tag.clear();
    }
    const bool shown = !tag.empty();
    if (shown) StartCoroutine(HandleHeighLight(tag, 0.f));
    GS* gs = GS::Inst;
    MatchData* inning = Inning();
    if (!gs || !inning || !gs->isLastBallOfOver) return;
    // Consumed at once, so a second call for the same ball does not announce the over again.
    gs->isLastBallOfOver = false;
    const GameMode mode = gs->gameMode;
    const GamePlay* play = GamePlay::Inst;
    if ((mode == GameMode::Practice || mode == GameMode::Endless) && play && play->WktTyp == WicketType::none)
        inning->PrevWicketCount = 0;
    // The over is announced in a second innings while the chase is not won. After a first innings
    // of 120, a score of 120 still shows it and 121 does not.
    const bool chaseOpen = inning->isSecondInning && gs->prevInningInfo && inning->score <= gs->prevInningInfo->score;
    // An earlier banner needs 1 s on screen and 0.7 s to leave at normal game speed, so 3 s keeps
    // the two from sharing the slots.
    if (chaseOpen) StartCoroutine(HandleHeighLight("OVER", shown ? 3.f : 0.f));
}

// The tag is taken by value because the routine goes on after its caller has returned. The innings
// and global state are looked up after the wait, so they are the ones current when the banner
// shows.
platform::Routine HighLightEffect::HandleHeighLight(std::string typ, float wait) {
    co_await platform::WaitForSecondsRealtime{wait};
    MatchData* inning = Inning();
    const GS* gs = GS::Inst;
    hatTrickShown = false;
    if (typ == "WKT" || typ == "CATCH") {
        // Decided before SetSlots, which reads hatTrickShown to pick the picture. It needs a count
        // of at least 3 from earlier wickets and the opponent batting.
        hatTrickShown = inning && inning->PrevWicketCount >= 3 && !inning->isMyBatting;
        if (hatTrickShown) inning->PrevWicketCount = 0;
    }
    SetSlots(typ);
    // An over's end puts the count at -1. If its last ball was caught, w or lbw, the step below
    // still sees that wicket and brings the count to 0, except in modes below 4, where it is set
    // to 0 anyway.
    if (typ == "OVER" && inning) inning->PrevWicketCount = -1;
    const GamePlay* play = GamePlay::Inst;
    if (inning && gs) {
        if (static_cast<int>(gs->gameMode) < 4) {
            // The server's "htk" sets the count again with its next answer.
            inning->PrevWicketCount = 0;
        } else if (play && (play->WktTyp == WicketType::caught || play->WktTyp == WicketType::w ||
                            play->WktTyp == WicketType::lbw)) {
            inning->PrevWicketCount += 1;
            // The second wicket counts double: from 0 the first gives 1, the next gives 2 and then
            // 3, and the third wicket finds the 3 that the hat-trick test above asks for.
            if (inning->PrevWicketCount >= 2) inning->PrevWicketCount += 1;
        }
    }
    // Must follow SetSlots, since it reads which slots are enabled and the name lengths of their
    // new pictures.
    PlaceSlots(typ);
    ++bannersShown;
    shownTags.push_back(typ);
    platform::LogInfo(kLog, "banner " + typ);
    co_await ApplyEffect();
}

void HighLightEffect::StripsIn() {
    for (const auto* strip : {&blueRect, &yellowRect}) {
        if (!*strip) continue;
        // The callback keeps its own copy of the handle and tests it at each step, because the
        // tween runs on after this loop has ended.
        platform::Handle<platform::RectTransform> rect = *strip;
        platform::Tween::Value(*rect->gameObject(), rect->anchoredPosition().x, 0.f, 0.7f,
                               [rect](float x) {
                                   if (rect) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
                               })
            .SetEase(platform::Ease::OutExpo)
            .SetIgnoreTimeScale(true);
    }
    if (ParentObj) platform::Tween::Scale(*ParentObj, {1.f, 1.f, 1.f}, 0.7f).SetEase(platform::Ease::OutElastic);
}

// The strips take 0.7 s to arrive, the wait of 1 s counts game time, and the strips then leave in
// 0.7 s. SetPitchCam is set to the same 0.7 s so that the pictures go as the strips finish
// leaving.
platform::Routine HighLightEffect::ApplyEffect() {
    StripsIn();
    co_await platform::WaitForSeconds{1.f};
    Invoke("SetPitchCam", 0.7f);
    platform::Tween::Value(*gameObject(), 0.f, kStripsAway, 0.7f, [this](float v) { MoveOut(v); })
        .SetEase(platform::Ease::InExpo)
        .SetIgnoreTimeScale(true);
}

// Drives the strips apart from the middle: at 1000 blue stands at x -1000 and yellow at 1000, both
// at blue's height. The winner test stops a tween still running from an earlier ball from dragging
// the result's strips away.
void HighLightEffect::MoveOut(float val) {
    if (isWinnerDiclare || !blueRect) return;
    const float y = blueRect->anchoredPosition().y;
    blueRect->SetAnchoredPosition({-val, y});
    if (yellowRect) yellowRect->SetAnchoredPosition({val, y});
}

// Ends a ball's banner. Leaving the parent at scale 0 gives the next StripsIn something to spring
// up from, and the winner test keeps a call already scheduled from wiping the result.
void HighLightEffect::SetPitchCam() {
    if (isWinnerDiclare) return;
    ScaleObject(ParentObj, 0.f);
    Enable(RunIcon, RunCaption, false);
    Enable(ExtraIcon, ExtraCaption, false);
}

void HighLightEffect::SetSlots(const std::string& typ) {
    const GamePlay* play = GamePlay::Inst;
    // The pictures of the tag; a tag outside the table keeps the pictures the slots last had.
    struct Pictures {
        const char* tag;
        std::shared_ptr<platform::Sprite> run;
        std::shared_ptr<platform::Sprite> extra;
    };
    const Pictures table[] = {{"4", Four, nullptr},    {"6", Six, nullptr},      {"NB", nullptr, NB},
                              {"WD", nullptr, Wide},   {"NB4", Four, NB},        {"NB6", Six, NB},
                              {"WD4", Four, Wide},     {"WKT", nullptr, Wicket}, {"CATCH", nullptr, Caught},
                              {"OVER", nullptr, Over}, {"TUT", nullptr, TimeOut}};
    for (const Pictures& row : table) {
        if (typ != row.tag) continue;
        // A row without a run picture does not switch the run slot off; it counts on SetPitchCam
        // having done so after the previous banner.
        if (row.run) {
            SetPicture(RunIcon, RunCaption, row.run);
            Enable(RunIcon, RunCaption, true);
        }
        // hatTrickShown is true just for "WKT" and "CATCH" tags, so it replaces the wicket or
        // catch picture and no other.
        SetPicture(ExtraIcon, ExtraCaption, hatTrickShown ? HatTrick : row.extra);
    }
    const bool lowRun = play && (play->WktTyp == WicketType::w || play->WktTyp == WicketType::caught ||
                                 play->WktTyp == WicketType::lbw);
    // A run picture with a four-letter name gets a width of 800. The height drops from 300 to 200
    // when the ball also took one of the three wicket kinds above.
    if (RunIconRect) RunIconRect->sizeDelta = {200.f * NameLength(RunIcon), lowRun ? 200.f : 300.f};
}

void HighLightEffect::PlaceSlots(const std::string& typ) {
    const GamePlay* play = GamePlay::Inst;
    const bool extra = typ == "WKT" || typ == "CATCH" || typ == "OVER" || typ == "TUT" ||
                       (play && play->ballExtraTyp != BallExtraType::none);
    if (!extra) {
        PlaceAt(RunIconRect, {0.f, 0.f});
        PlaceAt(ExtraIconRect, {0.f, 0.f});
        // The extra slot may still hold an earlier ball's picture, because SetPicture ignores a
        // null sprite; scale 0 keeps it out of sight.
        if (ExtraIconRect) ExtraIconRect->SetLocalScale({0.f, 0.f, 0.f});
        return;
    }
    Enable(ExtraIcon, ExtraCaption, true);
    if (ExtraIconRect) {
        ExtraIconRect->sizeDelta = {100.f * NameLength(ExtraIcon), 200.f};
        ExtraIconRect->SetLocalScale({1.f, 1.f, 1.f});
    }
    // With both pictures up, the run sits at 50 and the extra at -100, each keeping its x; an
    // extra alone goes to the centre.
    if (Enabled(RunIcon)) {
        if (RunIconRect) PlaceAt(RunIconRect, {RunIconRect->anchoredPosition().x, 50.f});
        if (ExtraIconRect) PlaceAt(ExtraIconRect, {ExtraIconRect->anchoredPosition().x, -100.f});
    } else {
        PlaceAt(ExtraIconRect, {0.f, 0.f});
    }
}

void HighLightEffect::OnReceiveScoreFromServer(const Json& data) {
    GS* gs = GS::Inst;
    if (gs == nullptr) return;
    switch (gs->gameMode) {
        case GameMode::Online:
        case GameMode::TBChallenge:
            // The live score goes in before the verdict is parsed, so a field error in the verdict
            // does not hold back the score.
            if (ScoreBoard* board = ScoreBoard::Inst)
                board->OnReceivedLiveScore(platform::ReadObject(data, "liveScore"));
            ParseAndPrepareHeighlight(data);
            break;
        case GameMode::RTChallenge:
            // A banner only for the local player's own ball; the board takes the answer about either side.
            if (gs->userInfo && platform::ReadText(data, "ID") == gs->userInfo->ID) {
                if (gs->OppInfo) gs->OppInfo->isInnComp = platform::ReadBool(data, "_iopic");
                ParseAndPrepareHeighlight(data);
            }
            if (ScoreboardChallenge* board = ScoreboardChallenge::Inst) board->UpdateScoreBoardData(data);
            break;
        default:
            break;
    }
}

void HighLightEffect::ParseAndPrepareHeighlight(const Json& data) {
    // GS must exist here; OnReceiveScoreFromServer has tested it before calling.
    GS& gs = *GS::Inst;
    GamePlay* play = GamePlay::Inst;
    MatchData* inning = Inning();
    if (play == nullptr || inning == nullptr) return;
    // Every value is read before any is written: a bad one changes nothing.
    const bool lastOfOver = platform::ReadBool(data, "_ilb");
    const bool lastOfInnings = platform::ReadBool(data, "_iic");
    const BallType run = ReadEnum<BallType>(data, "run");
    const BallExtraType extra = ReadEnum<BallExtraType>(data, "extra");
    const RunExtraType bye = ReadEnum<RunExtraType>(data, "bye");
    const WicketType wkt = ReadEnum<WicketType>(data, "wkt");
    const BowlingType spinner = ReadEnum<BowlingType>(data, "spinner");
    const int warnings = platform::ReadInt(data, "nbwr");
    const bool oneBounce = platform::ReadBool(data, "nbwrd");
    gs.isLastBallOfOver = lastOfOver;
    gs.isLastBallOfING = lastOfInnings;
    play->ballTyp = run;
    play->ballExtraTyp = extra;
    play->runExtraTyp = bye;
    play->WktTyp = wkt;
    inning->bowlingType = spinner;
    if (PitchMark* mark = PitchMark::Inst) mark->MaxClapZ = spinner != BowlingType::Faster ? -5.f : -3.f;
    inning->NBWarning = warnings;
    gs.isOneBounce = oneBounce;
    ++verdicts;
    // The first warning passes and the second costs a no-ball: with nbwrd set, an nbwr of 1
    // changes nothing and 2 turns the ball into nb. A run-out stands on a no-ball, while other
    // dismissals are cancelled.
    if (gs.isOneBounce && inning->NBWarning > 1) {
        play->ballExtraTyp = BallExtraType::nb;
        if (play->WktTyp == WicketType::runout) {
            if (Umpire* umpire = Umpire::Inst) umpire->SetRunOutWithNB();
        } else {
            play->WktTyp = WicketType::none;
        }
    }
    // Comes after the no-ball correction so that the umpire signals the corrected ball, not the
    // raw answer.
    if (Umpire* umpire = Umpire::Inst) umpire->DisplayUmpireAction();
    if (play->ballTyp == BallType::Four || play->ballTyp == BallType::Six) isBoundary = true;
    Invoke("DisplayEffect", 1.f);
}

platform::Routine HighLightEffect::ShowResultHighlight(std::string typ) {
    // Set before anything else, so that MoveOut and SetPitchCam calls still pending from the last
    // ball leave this banner alone.
    isWinnerDiclare = true;
    resultShown = typ;
    if (GroundView* map = GroundView::Inst) map->Set(false);
    if (BowlingController* bowling = BowlingController::Inst) bowling->Reset();
    if (BattingController* batting = BattingController::Inst) {
        batting->HideLoftBtn();
        batting->cbState = BattingController::ControlButtonState::None;
        // The last ball's timing word and the direction switch go with the other controls.
        if (batting->TimingBar) batting->TimingBar->SetActive(false);
        if (batting->StrokeDirHelpObj) batting->StrokeDirHelpObj->SetActive(false);
    }
    if (InteractiveHelp* help = InteractiveHelp::Inst) help->SetHelp(HelpType::None);
    if (ScoreBoard* board = ScoreBoard::Inst) {
        board->HideScoreBoard();
        board->ResetLbls();
    }
    if (ScoreboardChallenge* board = ScoreboardChallenge::Inst) {
        board->HideScoreBoard();
        board->ResetLbls();
    }
    if (PitchMark* mark = PitchMark::Inst) mark->Hide();
    if (HUDManager* hud = HUDManager::Inst) {
        if (hud->PauseBtnRect) hud->PauseBtnRect->gameObject()->SetActive(false);
    }
    Enable(RunIcon, RunCaption, false);
    // A result other than "win" shows the lost picture.
    SetPicture(ExtraIcon, ExtraCaption, typ == "win" ? YouWon : YouLost);
    Enable(ExtraIcon, ExtraCaption, true);
    if (ExtraIconRect) {
        ExtraIconRect->sizeDelta = {100.f * NameLength(ExtraIcon), 200.f};
        ExtraIconRect->SetAnchoredPosition({0.f, 0.f});
        ExtraIconRect->SetLocalScale({1.f, 1.f, 1.f});
    }
    co_await platform::WaitForSecondsRealtime{0.f};
    // Starts the strips directly instead of through ApplyEffect, so nothing is scheduled to take
    // them away again.
    StripsIn();
}
