/*
 * Exercises the global game state inside a simulated world: each world-based test builds a
 * GameWorld, boots it and then reads or drives the state through it. Covered are text and coin
 * formatting, the starting values, scene changes, a stored match marker, scaling tweens, badge
 * counters and the end of an innings. Time moves only when a test steps or runs the world, so
 * delays can be checked at chosen moments. The formatting tests need no world at all.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "core/Constant.h"
#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "lobby/MainDashBoard.h"
#include "platform/json/Fields.h"
#include "platform/object/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "support/GameWorld.h"
#include "support/Paths.h"

using namespace Halvex::Cricket::Engine;
using platform::Json;
using testing_support::GameWorld;

namespace {

Json Parse(const char* text) {
    return Json::parse(text);
}

// How often the hub's badge-counter event is raised from now on (the world's teardown clears the handler).
const int& CountNotificCounterRaises() {
    // Static because both the handler and the returned reference outlive this call. It is set back
    // to zero so that every test counts from its own start.
    static int raised;
    raised = 0;
    CricketEventManager::OnUpdateNotificCounter.Subscribe(CricketEventHandlerKey::Tagged(&raised, nullptr),
                                                          [] { ++raised; });
    return raised;
}

}  // namespace

// ---- reading server values and formatting ----

struct TrimCase {
    const char* json;
    const char* expected;
};

// Shows the JSON source of a failing case instead of the struct's bytes.
void PrintTo(const TrimCase& c, std::ostream* os) {
    *os << c.json;
}

class GetTrimmedTable : public testing::TestWithParam<TrimCase> {};

TEST_P(GetTrimmedTable, ReadsTheValueAsTextWithoutEndQuotes) {
    EXPECT_EQ(GS::GetTrimmed(Parse(GetParam().json)), GetParam().expected) << GetParam().json;
}

// All quotes at either end go, so text made of three quotes becomes empty, while a quote inside
// stays. Escapes are decoded before trimming, and numbers, booleans, objects and arrays come back
// as their compact JSON text.
INSTANTIATE_TEST_SUITE_P(Values, GetTrimmedTable,
                         testing::Values(TrimCase{R"("abc")", "abc"}, TrimCase{"12", "12"}, TrimCase{R"("\"\"\"")", ""},
                                         TrimCase{R"("a\"b")", "a\"b"},
                                         TrimCase{R"("\"quoted\" text")", "quoted\" text"}, TrimCase{"true", "true"},
                                         TrimCase{"-3.5", "-3.5"}, TrimCase{R"("caf\u00e9")", "café"},
                                         TrimCase{R"("a\/b")", "a/b"}, TrimCase{R"("")", ""},
                                         TrimCase{R"({"a":1})", "{\"a\":1}"}, TrimCase{R"([1,"x"])", "[1,\"x\"]"}));

TEST(GS, FormateCoinsGroupsThousands) {
    EXPECT_EQ(GS::FormateCoins(0), "0");
    EXPECT_EQ(GS::FormateCoins(999), "999");
    EXPECT_EQ(GS::FormateCoins(1000), "1,000");
    EXPECT_EQ(GS::FormateCoins(1234567), "1,234,567");
    EXPECT_EQ(GS::FormateCoins(-1234567), "-1,234,567");
    // A group separator must not follow the sign, which would give "-,999".
    EXPECT_EQ(GS::FormateCoins(-999), "-999");
    // The smallest 64-bit value has no positive counterpart, so formatting that simply negated its
    // input would overflow here.
    EXPECT_EQ(GS::FormateCoins(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
}

// ---- creation and start ----

TEST(GS, StartsWithTheInitialValuesAndPublishesTheDefaultPicture) {
    GameWorld game;
    game.Boot();
    GS& gs = game.gs();
    // The ASSERT forms stop the test, which matters where later lines dereference the pointer.
    ASSERT_NE(gs.curInningInfo, nullptr);
    EXPECT_EQ(gs.prevInningInfo, nullptr);
    EXPECT_EQ(gs.gameMode, GameMode::Online);
    EXPECT_EQ(gs.NextScene, "Menu");
    EXPECT_EQ(gs.lostBatsCount, -1);
    EXPECT_FLOAT_EQ(gs.UIClickThresholdTime, 25.f);
    EXPECT_EQ(gs.CatchGestureID, 1);
    EXPECT_EQ(gs.LBWApealID, 3);
    EXPECT_EQ(gs.BKFieldID, 1);
    EXPECT_EQ(gs.ShotsWithFootWork.size(), Constant::ShotsWithFW.size());
    // Checked first because the comparisons below would also hold if every picture were null.
    ASSERT_NE(gs.defaultimage, nullptr);
    EXPECT_EQ(Constant::DefaultImage, gs.defaultimage);
    EXPECT_EQ(gs.userInfo->PP, gs.defaultimage);
    EXPECT_EQ(gs.OppInfo->Pic, gs.defaultimage);
    EXPECT_FALSE(Constant::DVCInfo.empty());
    EXPECT_NE(gs.shotConfig, nullptr);
    ASSERT_NE(gs.nameHash, nullptr);
}

TEST(GS, SurvivesSceneChangesAsTheSameInstance) {
    GameWorld game;
    game.Boot();
    // Keeps the address from before the changes; a state recreated by a scene load would differ
    // from it.
    GS* before = &game.gs();
    ASSERT_TRUE(game.GoTo("Menu"));
    ASSERT_TRUE(game.GoTo("Cricket"));
    EXPECT_EQ(GS::Inst, before);
}

// ---- scene changes through "Wait" ----

TEST(GS, LoadNextSceneWaitStaysIdleUntilALaterCallContinues) {
    GameWorld game;
    game.Boot();
    game.gs().LoadNextScene("Wait");
    // A full minute shows that "Wait", when it is itself the target, doesn't move on by itself.
    game.world().RunFor(60.0);
    EXPECT_EQ(game.world().activeScene(), "Wait");
    ASSERT_TRUE(game.GoTo("Cricket"));
    const auto& history = game.world().sceneHistory();
    ASSERT_GE(history.size(), 3u);
    // The third entry from the end is the direct load; the second is the stop that the change to
    // "Cricket" makes on its way.
    EXPECT_EQ(history[history.size() - 3], "Wait");
    EXPECT_EQ(history[history.size() - 2], "Wait");
    EXPECT_EQ(history.back(), "Cricket");
}

TEST(GS, EverySceneChangePassesThroughWait) {
    GameWorld game;
    game.Boot();
    ASSERT_TRUE(game.GoTo("Menu"));
    const auto& history = game.world().sceneHistory();
    ASSERT_GE(history.size(), 2u);
    EXPECT_EQ(history[history.size() - 2], "Wait");
}

// ---- the match-in-progress marker ----

TEST(GS, PrevMatchSurvivesARestartOnTheSamePreferencesFile) {
    // The scratch folder is declared outside the inner block, so the preferences file outlives the
    // first world.
    platform_test::ScratchDir folder;
    {
        GameWorld first(platform::KeyValueStore::OpenFile(folder / "prefs.json", platform::FileAccess::Normal));
        first.Boot();
        EXPECT_EQ(first.gs().PrevMatch, 0);
        first.gs().SetPrevMatch(1);
    }
    // The first world is destroyed by now, so the marker can reach this one only through the file.
    GameWorld second(platform::KeyValueStore::OpenFile(folder / "prefs.json", platform::FileAccess::Normal));
    second.Boot();
    EXPECT_EQ(second.gs().PrevMatch, 1);
}

// ---- ScaleObj ----

TEST(GS, ScaleObjRectTransformSetsTheScaleAtOnce) {
    GameWorld game;
    game.Boot();
    auto* rect = platform::GameObject::Create("Panel")->AddComponent<platform::RectTransform>();
    // No step follows: the scale has to be in place as soon as the call returns.
    game.gs().ScaleObj(*rect, {0.f, 0.f, 0.f});
    EXPECT_EQ(rect->localScale(), glm::vec3(0.f));
}

TEST(GS, ScaleObjTweenRunsAtTimeScaleZero) {
    GameWorld game;
    game.Boot();
    platform::GameObject* panel = platform::GameObject::Create("Panel");
    panel->transform()->SetLocalScale({0.f, 0.f, 0.f});
    // With game time stopped, the tween can only advance on unscaled time, as a panel shown during
    // a pause would need.
    platform::Time::SetTimeScale(0.f);
    game.gs().ScaleObj(*panel, {1.f, 1.f, 1.f}, 0.f);
    game.world().Step();
    EXPECT_GT(panel->transform()->localScale().x, 0.f) << "the tween starts at once";
    // The tween has to be complete within this time, which also bounds its length for the test
    // with a delay.
    game.world().RunFor(0.6);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.f);
}

TEST(GS, ScaleObjWaitsBeforeItStarts) {
    GameWorld game;
    game.Boot();
    platform::GameObject* panel = platform::GameObject::Create("Panel");
    panel->transform()->SetLocalScale({0.f, 0.f, 0.f});
    game.gs().ScaleObj(*panel, {1.f, 1.f, 1.f}, 1.f);
    // Just short of the one-second delay nothing may have moved. The next run ends at 1.6 seconds,
    // leaving 0.6 for the tween itself.
    game.world().RunFor(0.9);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.f);
    game.world().RunFor(0.7);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.f);
}

// ---- badge counters ----

TEST(GS, BadgeCountersFillAndRaiseTheHubEvent) {
    GameWorld game;
    game.Boot();
    const int& raised = CountNotificCounterRaises();
    // Numbers sent as text and plain numbers are mixed on purpose; both must fill the counters.
    game.gs().UpdateChallengeNotificationCounter(Parse(R"({"mtc":"2","cptdc":3,"fmc":"4","dqc":5,"lqc":"6"})"));
    EXPECT_EQ(game.gs().challengeNotificCounter.MTCounter, 2);
    EXPECT_EQ(game.gs().challengeNotificCounter.CTCounter, 3);
    EXPECT_EQ(game.gs().userInfo->AdminCount, 4);
    EXPECT_EQ(game.gs().questNotificCounter.DQCounter, 5);
    EXPECT_EQ(game.gs().questNotificCounter.LQCounter, 6);
    EXPECT_EQ(raised, 1);
}

TEST(GS, BadgeCountersMissingKeyEndsTheReadKeepingEarlierCounters) {
    GameWorld game;
    game.Boot();
    const int& raised = CountNotificCounterRaises();
    // The "fmc" key is absent. "cptdc" is read before it and keeps its 3, while "dqc" comes after
    // it and its counter stays 0. The exception also leaves before the event, so listeners hear
    // nothing of a partial update.
    EXPECT_THROW(game.gs().UpdateChallengeNotificationCounter(Parse(R"({"mtc":2,"cptdc":3,"dqc":5,"lqc":6})")),
                 platform::FieldError);
    EXPECT_EQ(game.gs().challengeNotificCounter.CTCounter, 3);
    EXPECT_EQ(game.gs().questNotificCounter.DQCounter, 0);
    EXPECT_EQ(raised, 0);
}

// ---- the innings record through the global state ----

TEST(GS, CheckForFinishReadsTheModeAndFirstInningsOfTheGlobalState) {
    GameWorld game;
    game.Boot();
    GS& gs = game.gs();
    gs.StartNewMatch(GameMode::Practice, 1);
    gs.curInningInfo->score = 30;
    // The finished innings is kept before the current one is replaced, because its score of 30 is
    // the one to beat.
    gs.prevInningInfo = gs.curInningInfo;
    gs.curInningInfo = std::make_shared<MatchData>();
    gs.curInningInfo->isSecondInning = true;
    gs.curInningInfo->score = 31;
    // Called without arguments, it takes the mode and the first innings from the global state; 31
    // against 30 ends the chase.
    gs.curInningInfo->CheckForFinish();
    EXPECT_TRUE(gs.curInningInfo->isFinished);
}
