/*
 * Drives a booted game through match start, the switch to the second innings and the setting of
 * the robot's skill, then checks what is left on the GS object, in Prefs, in the scene history and
 * among the sent messages. Each test boots its own GameWorld, and the scene it goes to decides
 * whether the dashboard exists, which changes what StartNewMatch does. The skill tests feed JSON
 * to the setters and read the thresholds back from robotProbInfo: a server level is applied at
 * once, while local tables are loaded first and a row is then picked by index.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/GS.h"
#include "lobby/MainDashBoard.h"
#include "net/SocketHandler.h"
#include "platform/json/Fields.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "support/GameWorld.h"

using namespace Halvex::Cricket::Engine;
using platform::Json;
using testing_support::GameWorld;

namespace {

// A booted world in the lobby, where the dashboard's toss panel exists.
class InLobby : public testing::Test {
protected:
    // Boot comes before GoTo, and a failed ASSERT here keeps the test body from running, so
    // title() can rely on a live dashboard. The marker text goes in last: a case that expects
    // "unchanged" shows that StartNewMatch left the panel alone.
    void SetUp() override {
        game.Boot();
        ASSERT_TRUE(game.GoTo("Menu"));
        ASSERT_NE(MainDashBoard::Inst, nullptr);
        title()->SetText("unchanged");
    }
    // A borrowed pointer, looked up again through Inst at each call.
    platform::Text* title() const { return MainDashBoard::Inst->TossSelectionDetailTxt.get(); }

    GameWorld game;
};

// One row of the table below. A title of "unchanged" means the mode and over count select no text;
// reported tells whether one TRACKREPO message is expected.
struct TitleCase {
    GameMode mode;
    int overs;
    const char* title;
    bool reported;
};

// GoogleTest finds this through argument-dependent lookup and prints it for a failing row, so it
// has to stay in the namespace of TitleCase.
void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << EnumName(c.mode) << ' ' << c.overs << " overs";
}

class StartNewMatchTitles : public InLobby, public testing::WithParamInterface<TitleCase> {};

}  // namespace

TEST_P(StartNewMatchTitles, TitlesThePanelAndReportsOnlyPractice) {
    const TitleCase& c = GetParam();
    game.gs().AutoPlayId = 1;
    game.gs().StartNewMatch(c.mode, c.overs);
    EXPECT_EQ(title()->text(), c.title);
    EXPECT_EQ(game.gs().gameMode, c.mode);
    EXPECT_EQ(game.gs().curInningInfo->targetOvers, c.overs);
    // The start is recorded both on the object and in Prefs, for rows that set no title as well.
    EXPECT_EQ(game.gs().PrevMatch, 1);
    EXPECT_EQ(platform::Prefs::GetInt("PrevMatch", 0), 1);
    // SetUp gives each row a fresh world, so the count covers this one start.
    EXPECT_EQ(game.SentWithCode("TRACKREPO").size(), c.reported ? 1u : 0u);
}

// The 2-over rows show how unmatched counts are handled: TBChallenge titles them THREE OVER, while
// Practice has texts for 1, 3 and 5 and leaves the panel as it was. That practice row still
// reports, so the report does not depend on a title having been set.
INSTANTIATE_TEST_SUITE_P(Modes, StartNewMatchTitles,
                         testing::Values(TitleCase{GameMode::Online, 1, "Play Live Match SUPER OVER", false},
                                         TitleCase{GameMode::Online, 3, "Play Live Match THREE OVER", false},
                                         TitleCase{GameMode::TBChallenge, 1, "Turn base SUPER OVER Challenge", false},
                                         TitleCase{GameMode::TBChallenge, 3, "Turn base THREE OVER Challenge", false},
                                         TitleCase{GameMode::TBChallenge, 2, "Turn base THREE OVER Challenge", false},
                                         TitleCase{GameMode::RTChallenge, 1, "Real time SUPER OVER Challenge", false},
                                         TitleCase{GameMode::RTChallenge, 3, "Real time THREE OVER Challenge", false},
                                         TitleCase{GameMode::Practice, 1, "Play SUPER OVER", true},
                                         TitleCase{GameMode::Practice, 3, "Play THREE OVER", true},
                                         TitleCase{GameMode::Practice, 5, "Play Five OVER", true},
                                         TitleCase{GameMode::Practice, 2, "unchanged", true},
                                         TitleCase{GameMode::Endless, 1, "unchanged", false},
                                         TitleCase{GameMode::Training, 1, "unchanged", false}));

TEST_F(InLobby, PracticeStartReportIsExactAndResetsAutoPlay) {
    game.gs().AutoPlayId = 1;
    game.gs().StartNewMatch(GameMode::Practice, 3);
    const auto reports = game.SentWithCode("TRACKREPO");
    ASSERT_EQ(reports.size(), 1u);
    // A comparison of the printed text, so key order and number form count as well. Here over is
    // the 3 passed in, and autoplay is the AutoPlayId of 1 as it stood before the start cleared
    // it.
    EXPECT_EQ(platform::CompactPrint(reports[0]),
              R"({"en":"TRACKREPO","data":{"gt":4,"start":1,"comp":0,"exit":0,"over":3,"autoplay":1,"res":""}})");
    EXPECT_EQ(game.gs().AutoPlayId, 0);
    // The id was used up by the first report, so this second start, with no new id set, has to
    // send autoplay 0.
    game.gs().StartNewMatch(GameMode::Practice, 1);
    const auto again = game.SentWithCode("TRACKREPO");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1]["data"]["autoplay"], 0);
}

TEST(MatchSetup, StartNewMatchWithoutDashboardOpensTheInningsOnly) {
    GameWorld game;
    game.Boot();
    ASSERT_TRUE(game.GoTo("Cricket"));
    ASSERT_EQ(MainDashBoard::Inst, nullptr);
    auto before = game.gs().curInningInfo;
    // With Inst null the start still replaces the innings and sets PrevMatch, but even a practice
    // match sends no report.
    game.gs().StartNewMatch(GameMode::Practice, 2);
    EXPECT_NE(game.gs().curInningInfo, before);
    EXPECT_EQ(game.gs().curInningInfo->targetOvers, 2);
    EXPECT_EQ(game.gs().PrevMatch, 1);
    EXPECT_TRUE(game.SentWithCode("TRACKREPO").empty());
}

TEST(MatchSetup, StartSecondInningSwapsSidesAndReloadsTheMatchThroughWait) {
    GameWorld game;
    game.Boot();
    ASSERT_TRUE(game.GoTo("Cricket"));
    GS& gs = game.gs();
    gs.StartNewMatch(GameMode::Practice, 3);
    auto first = gs.curInningInfo;
    // These values differ from what a new innings holds, so carried and reset fields can be told
    // apart: the opponent's details, the robot flag and the 3 overs carry over, isMyBatting flips
    // to false, and score, bowlingType and coins return to 0, Faster and "0".
    first->isMyBatting = true;
    first->isPlayingRobot = false;
    first->OppName = "Robo";
    first->OppID = "r-1";
    first->OppHandTyp = HandTyp::RIGHTY;
    first->score = 42;
    first->bowlingType = BowlingType::Spiner;
    first->coins = "500";
    // Taken after the first scene is reached, so the indexes below pick out the scenes added by
    // the switch.
    const std::size_t scenesBefore = game.world().sceneHistory().size();

    gs.StartSecondInning();

    // The finished innings becomes the previous one as the same object, not as a copy.
    EXPECT_EQ(gs.prevInningInfo, first);
    const MatchData& second = *gs.curInningInfo;
    EXPECT_FALSE(second.isMyBatting);
    EXPECT_TRUE(second.isSecondInning);
    EXPECT_EQ(second.targetOvers, 3);
    EXPECT_FALSE(second.isPlayingRobot);
    EXPECT_EQ(second.OppName, "Robo");
    EXPECT_EQ(second.OppID, "r-1");
    EXPECT_EQ(second.OppHandTyp, HandTyp::RIGHTY);
    EXPECT_EQ(second.score, 0);
    EXPECT_EQ(second.bowlingType, BowlingType::Faster);
    EXPECT_EQ(second.coins, "0");
    // The new innings is checked before the world runs, so it must be in place when the call
    // returns; the two scene entries are waited for. The ASSERT guards the indexing below.
    ASSERT_TRUE(game.world().RunUntil([&] { return game.world().sceneHistory().size() >= scenesBefore + 2; }, 5.0));
    const auto& history = game.world().sceneHistory();
    EXPECT_EQ(history[scenesBefore], "Wait");
    EXPECT_EQ(history[scenesBefore + 1], "Cricket");
}

// ---- robot skill ----

TEST(RobotSkill, ServerBowlingLevelIsComputedInSinglePrecision) {
    GameWorld game;
    game.Boot();
    // The entries map to NB, WD and YK in that order, and a number may come as a string. For 10:
    // 10 * -6 = -60, * 0.01 = -0.6, * 5 = -3, + 100 = 97; "20" gives 94 and 0 gives 100.
    game.gs().SetRobotProbInfo(Json::parse(R"({"BD":[10,"20",0]})"));
    const auto& bowling = game.gs().robotProbInfo->bowlingProb;
    // Bit-exact: the single-precision steps land on whole numbers here.
    EXPECT_EQ(bowling.NB, 97.f);
    EXPECT_EQ(bowling.WD, 94.f);
    EXPECT_EQ(bowling.YK, 100.f);
}

TEST(RobotSkill, ServerBowlingStepsMatchFloatArithmetic) {
    GameWorld game;
    game.Boot();
    game.gs().SetRobotProbInfo(Json::parse(R"({"BD":[7.5,33,1]})"));
    // Repeats the calculation in the same order, since another order may round differently. The
    // volatile variable forces each product to be stored as a float, without extra precision.
    // Fractions survive: 7.5 ends near 97.75.
    const auto steps = [](float x) {
        volatile float t = x * -6.f;
        t = t * 0.01f;
        t = t * 5.f;
        return t + 100.f;
    };
    const auto& bowling = game.gs().robotProbInfo->bowlingProb;
    EXPECT_EQ(bowling.NB, steps(7.5f));
    EXPECT_EQ(bowling.WD, steps(33.f));
    EXPECT_EQ(bowling.YK, steps(1.f));
}

TEST(RobotSkill, ServerBattingLevelIsHundredMinusEachEntry) {
    GameWorld game;
    game.Boot();
    // Order matters: the seven entries go to Early, EGood, Perfect, LGood, Late, Loft and Stroke.
    // The string "30" gives LGood 100 - 30 = 70.
    game.gs().SetRobotProbInfo(Json::parse(R"({"SD":[0,30,10,"30",60,40,0]})"));
    const auto& b = game.gs().robotProbInfo->battingProb;
    EXPECT_EQ(std::vector<int>({b.Early, b.EGood, b.Perfect, b.LGood, b.Late, b.Loft, b.Stroke}),
              std::vector<int>({100, 70, 90, 70, 40, 60, 100}));
}

TEST(RobotSkill, MissingHalfLeavesItUnchanged) {
    GameWorld game;
    game.Boot();
    game.gs().SetRobotProbInfo(Json::parse(R"({"BD":[10,20,0],"SD":[0,30,10,30,60,40,0]})"));
    // Without BD the bowling side keeps the 97 from the first message, while each SD entry of 1
    // makes a batting value of 99.
    game.gs().SetRobotProbInfo(Json::parse(R"({"SD":[1,1,1,1,1,1,1]})"));
    EXPECT_EQ(game.gs().robotProbInfo->bowlingProb.NB, 97.f);
    EXPECT_EQ(game.gs().robotProbInfo->battingProb.Early, 99);
}

TEST(RobotSkill, ShortOrUnparsableServerLevelEndsTheReadWithoutCrashing) {
    GameWorld game;
    game.Boot();
    EXPECT_THROW(game.gs().SetRobotProbInfo(Json::parse(R"({"BD":[10,20]})")), platform::FieldError);
    // The valid first entry alone would have given 97; the 0 shows that NB is not written when a
    // later entry is missing.
    EXPECT_EQ(game.gs().robotProbInfo->bowlingProb.NB, 0.f);
    // A short list, an entry that is no number and a value that is no list all end in the same
    // exception, which the caller has to handle.
    EXPECT_THROW(game.gs().SetRobotProbInfo(Json::parse(R"({"SD":[1,2,3]})")), platform::FieldError);
    EXPECT_THROW(game.gs().SetRobotProbInfo(Json::parse(R"({"SD":[1,2,3,4,5,6,"x"]})")), platform::FieldError);
    EXPECT_THROW(game.gs().SetRobotProbInfo(Json::parse(R"({"BD":"many"})")), platform::FieldError);
}

namespace {

// Five rows per table, so levels 0 to 4 exist. The last batting row holds strings, to cover their
// conversion on loading.
const char* kConfigTables = R"({
  "SD_ARRAY": [[0,30,10,30,60,40,0],[5,5,5,5,5,5,5],[10,10,10,10,10,10,10],[1,2,3,4,5,6,7],["7","6","5","4","3","2","1"]],
  "BD_ARRAY": [[10,20,0],[1,1,1],[2,2,2],[3,3,3],[4,4,4]]
})";

}  // namespace

TEST(RobotSkill, LocalTablesPickOneRow) {
    GameWorld game;
    game.Boot();
    GS& gs = game.gs();
    gs.SetRobotProbInfoLocal(Json::parse(kConfigTables));
    ASSERT_EQ(gs.robotProbInfoLocalBat.size(), 5u);
    ASSERT_EQ(gs.robotProbInfoLocalBowl.size(), 5u);
    // Rows count from 0, so 4 is the last one: its "7" gives Early 100 - 7 = 93 and its "1" gives
    // Stroke 99.
    gs.SetRobotBattingProbInfoLocal(4);
    EXPECT_EQ(gs.robotProbInfo->battingProb.Early, 93);
    EXPECT_EQ(gs.robotProbInfo->battingProb.Stroke, 99);
    gs.SetRobotBowlingProbInfoLocal(0);
    EXPECT_EQ(gs.robotProbInfo->bowlingProb.NB, 97.f);
    EXPECT_EQ(gs.robotProbInfo->bowlingProb.WD, 94.f);
    EXPECT_EQ(gs.robotProbInfo->bowlingProb.YK, 100.f);
}

TEST(RobotSkill, LocalBowlingConvertsSixXBeforeScaling) {
    GameWorld game;
    game.Boot();
    GS& gs = game.gs();
    gs.SetRobotProbInfoLocal(Json::parse(R"({"SD_ARRAY":[[0,0,0,0,0,0,0]],"BD_ARRAY":[[7,33,1]]})"));
    gs.SetRobotBowlingProbInfoLocal(0);
    // Unlike the server path, 6 * x is an exact integer product before it becomes a float, so the
    // rounding can differ in the last bits. For 7: 42 * -0.01 * 5 + 100 is about 97.9.
    const auto steps = [](int x) {
        volatile float t = static_cast<float>(6 * x) * -0.01f;
        t = t * 5.f;
        return t + 100.f;
    };
    EXPECT_EQ(gs.robotProbInfo->bowlingProb.NB, steps(7));
    EXPECT_EQ(gs.robotProbInfo->bowlingProb.WD, steps(33));
    EXPECT_EQ(gs.robotProbInfo->bowlingProb.YK, steps(1));
}

TEST(RobotSkill, ASecondConfigurationReplacesTheTables) {
    GameWorld game;
    game.Boot();
    GS& gs = game.gs();
    gs.SetRobotProbInfoLocal(Json::parse(kConfigTables));
    // Appending instead of replacing would leave six rows, and level 0 would still pick the old
    // first row with Early at 100.
    gs.SetRobotProbInfoLocal(Json::parse(R"({"SD_ARRAY":[[50,50,50,50,50,50,50]],"BD_ARRAY":[[0,0,0]]})"));
    ASSERT_EQ(gs.robotProbInfoLocalBat.size(), 1u);
    ASSERT_EQ(gs.robotProbInfoLocalBowl.size(), 1u);
    gs.SetRobotBattingProbInfoLocal(0);
    EXPECT_EQ(gs.robotProbInfo->battingProb.Early, 50);
}

TEST(RobotSkill, LevelBeyondTheRowsEndsTheCallAndKeepsTheThresholds) {
    GameWorld game;
    game.Boot();
    GS& gs = game.gs();
    gs.SetRobotProbInfoLocal(Json::parse(kConfigTables));
    gs.SetRobotBattingProbInfoLocal(1);
    gs.SetRobotBowlingProbInfoLocal(1);
    // Kept as a variable because level 1 comes to about 99.7, which a float cannot hold exactly.
    const float bowlingNB = gs.robotProbInfo->bowlingProb.NB;
    // 5 is one past the last row, -1 lies below the first and 9 is far beyond. These calls return
    // without throwing, so Early stays at 100 - 5 = 95.
    gs.SetRobotBattingProbInfoLocal(5);
    gs.SetRobotBattingProbInfoLocal(-1);
    gs.SetRobotBowlingProbInfoLocal(9);
    EXPECT_EQ(gs.robotProbInfo->battingProb.Early, 95);
    EXPECT_EQ(gs.robotProbInfo->bowlingProb.NB, bowlingNB);
}

TEST(RobotSkill, RowsAreCutOrPaddedToTheFirstRow) {
    GameWorld game;
    game.Boot();
    GS& gs = game.gs();
    // The first row sets the width, here 7: the second row loses its 8 and 9, and the third is
    // filled with zeros. A filled zero would count as a threshold of 100 once its row is picked.
    gs.SetRobotProbInfoLocal(Json::parse(R"({"SD_ARRAY":[[1,2,3,4,5,6,7],[1,2,3,4,5,6,7,8,9],[1,2]],
                                             "BD_ARRAY":[[1,2,3]]})"));
    ASSERT_EQ(gs.robotProbInfoLocalBat.size(), 3u);
    EXPECT_EQ(gs.robotProbInfoLocalBat[1], std::vector<int>({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(gs.robotProbInfoLocalBat[2], std::vector<int>({1, 2, 0, 0, 0, 0, 0}));
}

TEST(MatchSetup, ReportWithoutALinkIsDroppedWithALineNamingOnlyItsCode) {
    GameWorld game;
    game.Boot();
    ASSERT_TRUE(game.GoTo("Menu"));
    SocketHandler::Inst->SetTransport(nullptr);
    std::vector<std::string> lines;
    // Installed after the lobby is reached, so lines logged while booting are not counted.
    platform::SetLogSink(
        [&](platform::LogLevel, std::string_view, std::string_view text) { lines.emplace_back(text); });
    game.gs().StartNewMatch(GameMode::Practice, 1);
    // The sink holds a reference to lines, so it is removed before that vector goes out of scope.
    platform::SetLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("TRACKREPO"), std::string::npos);
    // "autoplay" is a key of the message body, so its absence shows that the body was not logged.
    // The start itself still completes, as PrevMatch shows.
    EXPECT_EQ(lines[0].find("autoplay"), std::string::npos);
    EXPECT_EQ(game.gs().PrevMatch, 1);
}
