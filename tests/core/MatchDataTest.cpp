/*
 * Tests the innings record by itself, without a game world: its defaults, the rules that end an
 * innings in each mode, and the run rate text. The end rules are table driven, and the mode and
 * first innings are passed in directly instead of being read from the global state. The last tests
 * fix enumeration values and names, including gaps and exact spelling.
 */
#include <gtest/gtest.h>

#include "core/MatchData.h"

using namespace Halvex::Cricket::Engine;

TEST(MatchData, FreshInningsBatsForThisDeviceAgainstARobotForOneOver) {
    const MatchData m;
    EXPECT_EQ(m.targetOvers, 1);
    EXPECT_TRUE(m.isMyBatting);
    EXPECT_TRUE(m.isPlayingRobot);
    EXPECT_FALSE(m.isSecondInning);
    EXPECT_FALSE(m.isFinished);
    EXPECT_EQ(m.OppHandTyp, HandTyp::LEFTY);
    EXPECT_EQ(m.bowlingType, BowlingType::Faster);
    EXPECT_EQ(m.coins, "0");
    EXPECT_TRUE(m.balls.empty());
}

struct FinishCase {
    const char* what;
    GameMode mode;
    bool secondInning;
    int firstInningScore;
    int targetOvers;
    int score;
    int wicket;
    int overs;
    bool finished;
};

// Prints the case's description, so a failing row is named in words.
void PrintTo(const FinishCase& c, std::ostream* os) {
    *os << c.what;
}

class CheckForFinishTable : public testing::TestWithParam<FinishCase> {};

TEST_P(CheckForFinishTable, DecidesTheEndOfTheInnings) {
    const FinishCase& c = GetParam();
    MatchData first;
    first.score = c.firstInningScore;
    MatchData m;
    m.isSecondInning = c.secondInning;
    m.targetOvers = c.targetOvers;
    m.score = c.score;
    m.wicket = c.wicket;
    m.overs = c.overs;
    // A first innings has nothing to chase, so null is passed and the check must cope with it.
    m.CheckForFinish(c.mode, c.secondInning ? &first : nullptr);
    EXPECT_EQ(m.isFinished, c.finished) << c.what;
}

// In practice mode a chase ends only past the target: 20 against 20 goes on, 21 ends. The wicket
// limit is 2 for a one-over innings and 10 in the longer ones shown, and bowling the target overs
// ends it as well. Endless mode ignores the overs, so 12 bowled with a target of 1 goes on until
// the tenth wicket.
INSTANTIATE_TEST_SUITE_P(
    Modes, CheckForFinishTable,
    testing::Values(
        FinishCase{"practice chase level with the target goes on", GameMode::Practice, true, 20, 1, 20, 0, 0, false},
        FinishCase{"practice chase past the target ends", GameMode::Practice, true, 20, 1, 21, 0, 0, true},
        FinishCase{"practice first innings ignores scores", GameMode::Practice, false, 0, 1, 50, 0, 0, false},
        FinishCase{"practice over bowled ends", GameMode::Practice, true, 20, 1, 5, 0, 1, true},
        FinishCase{"practice one over: second wicket ends", GameMode::Practice, true, 20, 1, 5, 2, 0, true},
        FinishCase{"practice one over: first wicket goes on", GameMode::Practice, true, 20, 1, 5, 1, 0, false},
        FinishCase{"practice three overs: two wickets go on", GameMode::Practice, true, 20, 3, 5, 2, 1, false},
        FinishCase{"practice three overs: nine wickets go on", GameMode::Practice, false, 0, 3, 5, 9, 2, false},
        FinishCase{"practice five overs: ten wickets end", GameMode::Practice, false, 0, 5, 5, 10, 2, true},
        FinishCase{"endless nine wickets go on", GameMode::Endless, false, 0, 1, 80, 9, 12, false},
        FinishCase{"endless ten wickets end", GameMode::Endless, false, 0, 1, 80, 10, 0, true},
        FinishCase{"online is finished at once", GameMode::Online, false, 0, 1, 0, 0, 0, true},
        FinishCase{"training is finished at once", GameMode::Training, false, 0, 1, 0, 0, 0, true}));

TEST(MatchData, RunRateOfNoBallIsZero) {
    // With no ball bowled there is nothing to divide by, so the rate must come out as zero.
    EXPECT_EQ(MatchData{}.GetRunRate(), "RR 0.00");
}

TEST(MatchData, RunRateCountsBallsOfTheOpenOver) {
    MatchData m;
    m.score = 14;
    m.overs = 2;
    m.overBalls = 3;
    // Two overs and three balls are 2.5 overs, and 14 / 2.5 = 5.60; reading them as 2.3 would give
    // 6.09.
    EXPECT_EQ(m.GetRunRate(), "RR 5.60");
}

TEST(Enumerations, BallTypeHasNoFiveAndTopIsSevenAlthoughDeclaredFirst) {
    EXPECT_FALSE(EnumFromValue<BallType>(5).has_value());
    EXPECT_EQ(EnumValue(BallType::Six), 6);
    EXPECT_EQ(EnumValue(ShotRegionType::Top), 7);
    // Table order follows declaration and not value, so code must not use a position in the table
    // as the value.
    EXPECT_EQ(EnumTable<ShotRegionType>::entries.front().value, ShotRegionType::Top);
}

TEST(Enumerations, NamesTravelExactly) {
    EXPECT_EQ(EnumName(WicketType::w), "w");
    EXPECT_EQ(EnumName(BallExtraType::nb), "nb");
    EXPECT_EQ(EnumName(RunExtraType::legbye), "legbye");
    EXPECT_EQ(EnumName(HandTyp::LEFTY), "LEFTY");
    EXPECT_EQ(EnumName(CameraTAG::WINCAM1), "WINCAM1");
    EXPECT_EQ(EnumFromName<CameraTAG>("SPIDERCAM"), CameraTAG::SPIDERCAM);
    // Lookup by name is case sensitive and yields no value on a mismatch instead of some default
    // entry.
    EXPECT_FALSE(EnumFromName<CameraTAG>("spidercam").has_value());
    EXPECT_EQ(EnumFromValue<GameMode>(-1), GameMode::None);
    // A number between or beyond the declared values is rejected, while -1 above is a real member.
    EXPECT_EQ(EnumFromValue<UIScreen>(4), std::nullopt);
    // Two different members share one display name, so the shown text can't be turned back into a
    // member.
    EXPECT_EQ(HitSelDisplayName(BatsmanHitSelType::LGood), "Good");
    EXPECT_EQ(HitSelDisplayName(BatsmanHitSelType::EGood), "Good");
    EXPECT_EQ(HitSelDisplayName(BatsmanHitSelType::Late), "Late");
}
