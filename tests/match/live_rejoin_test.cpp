// A client that comes back to a running match: the server's rejoin reply rebuilds the match (or leads to the
// lobby), and the resume policy sends an online match to wait for that reply.
#include <gtest/gtest.h>

#include <string>

#include "core/GS.h"
#include "match/ui/HUDManager.h"
#include "net/SocketEventReceiver.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "support/GameWorld.h"

using namespace Halvex::Cricket::Engine;
using platform::Json;

namespace {

// Boots a game as the user "me" and gives it a receiver, so a test can hand in a server reply
// through the same entry the dispatcher uses. The ID matters: the reply of LiveRejoin names its
// bowler "me", and that is how the match learns which side this client plays.
class Rejoin {
public:
    Rejoin() {
        game.Boot();
        game.gs().userInfo->ID = "me";
        platform::GameObject* holder = platform::GameObject::Create("Receiver");
        holder->AddComponent<SocketEventReceiver>();
    }
    void Receive(const Json& data) { SocketEventReceiver::Inst->ReceiveData(Json{{"en", "RLRR"}, {"data", data}}); }
    const std::string& Scene() { return platform::SceneManager::ActiveSceneName(); }
    testing_support::GameWorld game;
};

// A reply that can be rejoined: the opponent bats, the user bowls, and one over is under way.
// Score 9, three balls, and a timer of 7 differ from one another, so a value read from the wrong
// field shows up in the checks.
Json LiveRejoin() {
    const Json player{
        {"un", "ME"}, {"pp", ""}, {"htba", 1}, {"pdc", Json::array({"#FF0000", "1", "#00FF00", "#0000FF", "#FFFFFF"})}};
    // Copies the user's record and changes the name and the hand. The test expects "htba" 1 to
    // become LEFTY for the user and 0 to become RIGHTY for the opponent.
    Json opponent = player;
    opponent["un"] = "RIVAL";
    opponent["htba"] = 0;
    return {{"tableId", "t-9"},
            {"type", 1},
            {"userInfo", player},
            {"compInfo", opponent},
            {"tsp", false},
            {"rmf", false},
            {"gt", 1},
            {"cbc", "250"},
            {"tutdt", {{"bs", 1}, {"st", 0}}},
            {"_ibf", false},
            {"spinner", 0},
            {"rejoin", true},
            {"batting", "opp"},
            {"bowling", "me"},
            {"field", 3},
            {"nbt", 7},
            {"is_robot", false},
            {"live_score", 9},
            {"live_wicket", 1},
            {"live_over", 0},
            {"live_overball", 3},
            {"fh", true},
            {"ball", Json::array({"1", "4", "W"})}};
}

}  // namespace

TEST(RejoinLive, TheReplyRebuildsTheMatchAndTheHudCountsDownToTheNextBall) {
    Rejoin rejoin;
    rejoin.game.gs().LoadNextScene("Wait");
    rejoin.game.world().Step(3);
    rejoin.Receive(LiveRejoin());
    // An assertion, because the lines below read the rebuilt inning and the HUD, which mean
    // nothing until the match scene is active.
    ASSERT_TRUE(rejoin.game.world().RunUntil([&] { return rejoin.Scene() == "Cricket"; }, 5.0));
    const GS& gs = rejoin.game.gs();
    const MatchData& inning = *gs.curInningInfo;
    EXPECT_EQ(gs.TableId, "t-9");
    EXPECT_FALSE(inning.isMyBatting);
    EXPECT_EQ(inning.OppID, "opp");
    EXPECT_EQ(inning.OppHandTyp, HandTyp::RIGHTY);
    EXPECT_EQ(gs.userInfo->handTyp, HandTyp::LEFTY);
    EXPECT_EQ(inning.score, 9);
    EXPECT_EQ(inning.overBalls, 3);
    EXPECT_TRUE(inning.isFreeHit);
    EXPECT_TRUE(inning.isRejoined);
    EXPECT_EQ(inning.balls, (std::vector<std::string>{"1", "4", "W"}));
    EXPECT_EQ(gs.receivedBallTimer, 7);
    // 1.5 of the 7 seconds are spent, so the countdown is still running; the text is searched for
    // its fixed part because the number in it changes.
    rejoin.game.world().RunFor(1.5);
    const std::string text = HUDManager::Inst->LoadingInstruction->text();
    EXPECT_NE(text.find("Your game will resume in"), std::string::npos) << text;
}

TEST(RejoinLive, ATableThatCannotBeRejoinedOrAPendingTossLeadsToTheLobby) {
    struct Case {
        bool tsp, rmf, rejoin;
        bool rematch;
    };
    // The first case refuses the rejoin. The other two have "tsp" set, which leads to the lobby
    // although "rejoin" is true, and there "rmf" decides whether the rematch flag is raised.
    for (const Case c :
         {Case{false, false, false, false}, Case{true, true, true, true}, Case{true, false, true, false}}) {
        Rejoin rejoin;
        rejoin.game.gs().LoadNextScene("Wait");
        rejoin.game.world().Step(3);
        Json data = LiveRejoin();
        data["tsp"] = c.tsp;
        data["rmf"] = c.rmf;
        data["rejoin"] = c.rejoin;
        rejoin.Receive(data);
        EXPECT_TRUE(rejoin.game.world().RunUntil([&] { return rejoin.Scene() == "Menu"; }, 5.0)) << c.tsp << c.rmf;
        EXPECT_EQ(rejoin.game.gs().curInningInfo->isgotRematch, c.rematch);
        if (!c.rejoin) {
            EXPECT_EQ(rejoin.game.gs().PrevMatch, 0);
        }
    }
}

TEST(ResumePolicy, AnOnlineMatchWaitsForItsRejoinButNotOnTheFirstResume) {
    Rejoin rejoin;
    platform::Prefs::SetString("SSN", "GUEST");
    rejoin.game.gs().StartNewMatch(GameMode::Online, 1);
    ASSERT_TRUE(rejoin.game.GoTo("Cricket"));
    platform::Engine& engine = rejoin.game.world().engine();
    // This pause and resume use up the exemption of the first resume, so the next pair is the one
    // that must leave the match.
    engine.Pause(true);
    engine.Pause(false);
    rejoin.game.world().Step(3);
    EXPECT_EQ(rejoin.Scene(), "Cricket") << "the first resume is the start-up's";
    engine.Pause(true);
    // The clock runs on for one second during the pause; PauseTime is later expected to be that
    // second, within 0.1.
    rejoin.game.world().RunFor(1.0);
    engine.Pause(false);
    rejoin.game.world().Step(3);
    EXPECT_TRUE(rejoin.game.world().RunUntil([&] { return rejoin.Scene() == "Wait"; }, 3.0));
    EXPECT_NEAR(rejoin.game.gs().PauseTime, 1.f, 0.1f);
}
