// The match's screens as drawn in the window during a practice match played by the scripted player: the HUD
// mid-ball, the head-to-head card before it, the pause screen, the hint panel, a banner, the target card, the result
// card (covering all beneath it), and the endless card; and the real-time challenge's board. Each picture must show its
// texts: inside every named label's rectangle some pixels have the label's colour and some do not (letters, not an
// empty or a solid box). RENDER_TEST_PICTURES=folder keeps the pictures to look at.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "app/LocalMatch.h"
#include "app/MatchMoments.h"
#include "core/GS.h"
#include "match/ui/EndlessResult.h"
#include "match/ui/GameResult.h"
#include "match/ui/HUDManager.h"
#include "match/ui/HighLightEffect.h"
#include "match/ui/InteractiveHelp.h"
#include "match/ui/ScoreBoard.h"
#include "match/ui/ScoreboardChallenge.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameWorld.h"
#include "support/UiDriver.h"

namespace render_test {
namespace {

using local_match::Moment;

class MatchScreens : public GameWindowFixture {
protected:
    void SetUp() override {
        if (!OpenGame(kSeed, false)) return;
        game_->Boot();
    }

    void Draw() {
        window_->RenderFrame();
        pixels_ = window_->ReadPixels();
    }

    // The label's rectangle on the screen.
    static platform::Rect ScreenRect(const platform::Text& label) { return ScreenRect(*label.rectTransform()); }
    static platform::Rect ScreenRect(const platform::RectTransform& rectTransform) {
        const platform::RectTransform* rect = &rectTransform;
        const platform::Canvas* canvas = rect->gameObject()->GetComponentInParent<platform::Canvas>();
        const platform::Rect area = rect->canvasRect();
        const glm::vec2 low = canvas->CanvasToScreen({area.x, area.y}, platform::Canvas::screenSize());
        const glm::vec2 high = canvas->CanvasToScreen(area.max(), platform::Canvas::screenSize());
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // Letters of the label's colour inside its rectangle: some pixels of that colour, and most not.
    void ExpectWritten(const std::string& path, const std::string& what) {
        const platform::GameObject* object = testing_support::UiDriver::FindUi(path);
        ASSERT_NE(object, nullptr) << what << ": no " << path;
        const auto* label = object->GetComponent<platform::Text>();
        ASSERT_NE(label, nullptr) << path;
        EXPECT_FALSE(label->text().empty()) << what << ": " << path << " is empty";
        const platform::Rect area = ScreenRect(*label);
        const int ink = CountNear(area, label->color, 40);
        const int all = static_cast<int>(area.width * area.height);
        EXPECT_GT(ink, 20) << what << ": " << path << " (" << label->text() << ") shows no letters";
        EXPECT_LT(ink, all * 0.7) << what << ": " << path << " is a solid box";
    }

    // The result card covers the screen: around the card only its dark backdrop shows (the winner banner's strips
    // ran across the screen there, the last ball's timing word and the target stood below it), and between the two
    // innings cards, where the banner's word stands beneath, only the card's face.
    void ExpectNothingShowsThroughTheCard() {
        ExpectOnlyTheBackdropAround(185.f, 75.f);
        const float w = static_cast<float>(kWidth);
        const float h = static_cast<float>(kHeight);
        const platform::Rect gap{w / 2.f - 45.f, h / 2.f - 90.f, 90.f, 180.f};
        EXPECT_EQ(CountNotNear(gap, {0.05f, 0.22f, 0.12f, 1.f}, 8), 0) << "the winner banner shows through the card";
    }

    // The bands `side` wide left and right of a closing card and `edge` high above and below it show its backdrop.
    void ExpectOnlyTheBackdropAround(float side, float edge) {
        const platform::Color backdrop{0.02f, 0.05f, 0.09f, 1.f};
        const float w = static_cast<float>(kWidth);
        const float h = static_cast<float>(kHeight);
        const platform::Rect around[] = {
            {0.f, 0.f, side, h}, {w - side, 0.f, side, h}, {0.f, 0.f, w, edge}, {0.f, h - edge, w, edge}};
        for (const platform::Rect& band : around) {
            EXPECT_EQ(CountNotNear(band, backdrop, 8), 0) << "beside the card at x " << band.x << ", y " << band.y;
        }
    }

    // The match's HUD has faded in (after the opening fly-in of a fresh match).
    static bool HudShown() {
        const HUDManager* hud = HUDManager::Inst;
        return hud && hud->_canvasGroup && hud->_canvasGroup->alpha >= 1.f;
    }

    static constexpr std::uint64_t kSeed = 7;
};

TEST_F(MatchScreens, EveryScreenOfAPracticeMatchShowsItsTexts) {
    if (!window_) GTEST_SKIP() << "no window";
    const std::map<Moment, std::vector<std::string>> texts{
        {Moment::Overview,
         {"Player/Name", "Opponent/Name", "Versus", "Player/RUNSCaption", "Opponent/WIN CHANCECaption"}},
        {Moment::Delivery,
         {"ScoreBoardPanel/scoreTxt", "ScoreBoardPanel/battingTeamTitleTxt", "ScoreBoardPanel/overTxt"}},
        {Moment::Pause, {"PauseTitle", "ResumeBtnCaption", "MenuBtnCaption", "QuitBtnCaption", "SoundCaption"}},
        {Moment::Hint, {"hintTxt", "tutSwitchCaption"}},
        {Moment::Target, {"GameResult/WinTitle", "GameResult/Windetail", "GameResult/SecInnMsg"}},
        {Moment::Result, {"GameResult/WinTitle", "GameResult/Windetail", "BtnHomeCaption", "BtnRePlayCaption"}},
    };
    std::map<Moment, local_match::MatchMoments> moments;
    for (const auto& [moment, labels] : texts) moments.emplace(moment, moment);
    local_match::MatchMoments banner(Moment::Banner);
    local_match::MatchMoments delivery(Moment::Delivery);
    std::vector<Moment> seen;
    bool paused = false;
    bool bannerSeen = false;
    local_match::LocalMatch match(1, kSeed);
    match.framesAfterResult = 400;
    match.onFrame = [&] {
        // The pause screen is opened at the second delivery and closed once pictured.
        if (delivery.Seen() && !paused && std::find(seen.begin(), seen.end(), Moment::Delivery) != seen.end()) {
            HUDManager::Inst->OnOpenPauseScreen();
            paused = true;
        }
        for (auto& [moment, watch] : moments) {
            if (!watch.Seen() || std::find(seen.begin(), seen.end(), moment) != seen.end()) continue;
            Draw();
            for (const std::string& label : texts.at(moment))
                ExpectWritten(label, "moment " + std::to_string(int(moment)));
            seen.push_back(moment);
            if (moment == Moment::Pause) testing_support::UiDriver::Tap("ResumeBtn");
            if (moment == Moment::Result) ExpectNothingShowsThroughTheCard();
            if (moment == Moment::Hint) {
                // The pointing hand: white, outlined.
                const InteractiveHelp& help = *InteractiveHelp::Inst;
                const auto& hand = help.isPMHandShown ? help.PMHandRect : help.HandRect;
                const platform::Rect area = ScreenRect(*hand);
                EXPECT_GT(CountNear(area, platform::Color::white, 10), 300) << "no hand drawn";
                EXPECT_GT(CountNear(area, {30 / 255.f, 30 / 255.f, 40 / 255.f, 1.f}, 10), 50) << "no outline";
            }
        }
        if (!bannerSeen && banner.Seen()) {
            bannerSeen = true;
            Draw();
            const HighLightEffect& effect = *HighLightEffect::Inst;
            const bool run = effect.RunIcon && effect.RunIcon->enabled();
            ExpectWritten(run ? "RunIconObjCaption" : "ExtraIconObjCaption", "banner");
        }
    };
    const local_match::Outcome outcome = match.Play(world_->engine(), 2400.0);
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(seen.size(), texts.size());
    EXPECT_TRUE(bannerSeen) << "a match of two overs shows at least one banner";

    // The endless card, in the scene the match ended in.
    EndlessResult::Inst->Display();
    Step(70);
    Draw();
    for (const char* label :
         {"EndlessResult/TitleTxt", "EndlessResult/DetailTxt", "ScoreTxt", "HomeBtnCaption", "ReplayBtnCaption"}) {
        ExpectWritten(label, "endless card");
    }
}

// A real-time challenge in the window: both players on the board at the bottom, each with the over's labels, and
// the waiting pop-up once the local innings is done while the opponent still plays.
TEST_F(MatchScreens, TheChallengeBoardShowsBothPlayersAndTheWaitingPopUp) {
    if (!window_) GTEST_SKIP() << "no window";
    using Halvex::Cricket::Engine::GameMode;
    GS& gs = game_->gs();
    gs.StartNewMatch(GameMode::RTChallenge, 1);
    gs.curInningInfo->isMyBatting = true;
    gs.userInfo->ID = "me";
    gs.userInfo->name = "Asha";
    gs.OppInfo->Name = "Rival";
    ASSERT_TRUE(game_->GoTo("Cricket"));
    ASSERT_TRUE(game_->world().RunUntil(HudShown, 20.0)) << "the HUD fades in after the opening fly-in";
    ScoreboardChallenge& board = *ScoreboardChallenge::Inst;
    const auto answer = [](const char* id, int score, int balls, std::vector<std::string> labels, bool complete) {
        const platform::Json live = {{"live_score", score},        {"live_wicket", 1}, {"live_over", balls / 6},
                                     {"live_overball", balls % 6}, {"htk", 0},         {"ball", labels}};
        return platform::Json{{"ID", id}, {"liveScore", live}, {"_iic", complete ? "true" : "false"}};
    };
    board.UpdateScoreBoardData(answer("rival", 14, 4, {"4", "wd", "1", "6", "2"}, false));
    board.UpdateScoreBoardData(answer("me", 11, 6, {"1", "0", "4", "w", "2", "4"}, true));
    Step(40);
    Draw();
    for (const char* label : {"UserSideName", "UserSideScore", "UserSideOver", "OppSideName", "OppSideScore",
                              "OppSideOver", "waitingPopupTxt"}) {
        ExpectWritten(label, "challenge board");
    }
    EXPECT_EQ(board.UserballLbls.size(), 6u);
    EXPECT_EQ(board.OppballLbls.size(), 5u);
    for (const auto& label : board.UserballLbls) {
        ASSERT_TRUE(label);
        const platform::Rect area = ScreenRect(*label);
        EXPECT_GT(area.y, 0.f) << "the labels stand on the screen";
        EXPECT_GT(CountNear(area, label->color, 40), 5) << label->text();
    }
}

// The endless card covers the HUD as the result card does: the speed label and the timing bar beneath stay hidden.
TEST_F(MatchScreens, TheEndlessCardCoversTheHud) {
    if (!window_) GTEST_SKIP() << "no window";
    game_->gs().StartNewMatch(Halvex::Cricket::Engine::GameMode::Endless, EndlessResult::kOvers);
    ASSERT_TRUE(game_->GoTo("Cricket"));
    ASSERT_TRUE(game_->world().RunUntil(HudShown, 20.0)) << "the HUD fades in after the opening fly-in";
    game_->gs().BowlSpeed = 131.f;
    ScoreBoard::Inst->DisplayBowlSpeed();
    EndlessResult::Inst->Display();
    Step(70);
    Draw();
    ExpectWritten("EndlessResult/TitleTxt", "endless card");
    ExpectOnlyTheBackdropAround(235.f, 95.f);
}

// A live match won: the result card with both pictures and the bats flying from the opponent's picture to mine.
TEST_F(MatchScreens, TheBatsFlyToTheWinnersPicture) {
    if (!window_) GTEST_SKIP() << "no window";
    using Halvex::Cricket::Engine::GameMode;
    GS& gs = game_->gs();
    gs.StartNewMatch(GameMode::Online, 1);
    gs.curInningInfo->isSecondInning = true;
    gs.CurBetCoin = "250";
    ASSERT_TRUE(game_->GoTo("Cricket"));
    ASSERT_TRUE(game_->world().RunUntil(HudShown, 20.0)) << "the HUD fades in after the opening fly-in";
    const platform::Json record = {{"un", "Asha"}, {"pp", ""},      {"score", 30}, {"wicket", 2},
                                   {"over", 1},    {"overball", 0}, {"rr", "30.0"}};
    platform::Json rival = record;
    rival["un"] = "Rival";
    rival["score"] = 24;
    GameResult::Inst->OnCheckFinalStatus({{"gt", 1},
                                          {"coins", "250"},
                                          {"reason", "3"},
                                          {"isBuddy", "false"},
                                          {"type", "win"},
                                          {"userInfo", record},
                                          {"compInfo", rival}});
    Step(150);  // 2.5 s: every bat is out, the first nearly home
    Draw();
    for (const char* label : {"GameResult/WinTitle", "GameResult/Windetail", "UserUI/Name", "OPPUI/Name"}) {
        ExpectWritten(label, "live result");
    }
    EXPECT_EQ(GameResult::Inst->batsMade, GameResult::kBats);
    // Willow-coloured bats between the two pictures.
    const platform::Rect between{kWidth / 2.f - 200.f, kHeight / 2.f + 20.f, 400.f, 160.f};
    EXPECT_GT(CountNear(between, {0.9f, 0.76f, 0.5f, 1.f}, 12), 30) << "no bat in flight";
}

// The busy-friend box over the HUD of a match, at half the lobby's size.
TEST_F(MatchScreens, TheBusyFriendBoxOverTheHud) {
    if (!window_) GTEST_SKIP() << "no window";
    game_->gs().StartNewMatch(Halvex::Cricket::Engine::GameMode::Practice, 1);
    ASSERT_TRUE(game_->GoTo("Cricket"));
    ASSERT_TRUE(game_->world().RunUntil(HudShown, 20.0)) << "the HUD fades in after the opening fly-in";
    HUDManager::Inst->ShowBusyFrndAlert({{"un", "Priya"}});
    Step(40);
    Draw();
    ExpectWritten("transBox/Title", "busy-friend box");
    ExpectWritten("transBox/Msg", "busy-friend box");
}

}  // namespace
}  // namespace render_test
