// The requests with fixed codes as they are printed on the wire: key order, value kinds, one "gt" only.
#include <gtest/gtest.h>

#include <string>

#include "LinkWorld.h"
#include "core/Constant.h"
#include "core/GS.h"
#include "match/ui/LiveEventHandler.h"
#include "net/HalvexConfig.h"
#include "net/LoginProcess.h"
#include "net/SocketEventManager.h"
#include "net/SocketHandler.h"
#include "platform/store/Prefs.h"
#include "platform/store/ProtectedStore.h"

using Halvex::Cricket::Engine::GameMode;
using Halvex::Cricket::Engine::WicketType;
using link_test::LinkWorld;

namespace {

// SetUp gives fixed values to the ids, device data, version, tokens and permissions that the
// builders read, so each request can be compared as a complete printed string. Comparing dump()
// and not the objects makes field order and number format part of the check. The builders are
// called directly where they return a message; for those that send by themselves the test opens
// the link first and picks the message out by its code.
class RequestBuilders : public ::testing::Test {
protected:
    void SetUp() override {
        game.Boot("Splash");
        // A failed ASSERT in SetUp makes the test body be skipped, so no test goes on to use a
        // null LoginProcess.
        ASSERT_TRUE(game.RunUntil([] { return LoginProcess::Inst != nullptr; }, 5.0));
        game.Step();  // every start-up object has started
        GS::Inst->userInfo->ID = "u-42";
        HalvexConfig::deviceTyp = "android";
        HalvexConfig::deviceUniqueIdentifier = "dev-1";
        // The wire must show 1.7. This float widened to double would print as 1.7000000476837158,
        // so the expected strings below also guard the conversion.
        HalvexConfig::Version = 1.7f;
        platform::ProtectedStore::SetString("tok", "session-7");
        platform::ProtectedStore::SetString("AT", "token-1");
        platform::Prefs::SetString("PER", "public_profile,email");
        Constant::OSInfo = "Linux 6";
        Constant::DVCInfo = "Desktop Handheld";
        LoginProcess::Inst->ID = "fb-9";
        LoginProcess::Inst->Name = "Asha";
        // An empty email still has to appear as "email":"" and must not be left out.
        LoginProcess::Inst->EmailID = "";
    }

    LinkWorld game;
};

TEST_F(RequestBuilders, IdentificationRequestsKeepTheirFieldOrder) {
    EXPECT_EQ(SocketEventManager::RLR().dump(),
              R"({"en":"RLR","data":{"UserId":"u-42","det":"android","speed":1,"tok":"session-7"}})");
    EXPECT_EQ(SocketEventManager::FBSignup().dump(),
              R"({"en":"FBSignup","data":{"id":"fb-9","un":"Asha","email":"","at":"token-1","sno":"dev-1",)"
              R"("dids":"","det":"android","os":"Linux 6","dc":"Desktop Handheld","ver":1.7,"speed":1,)"
              R"("ult":"FBSignup","prms":"public_profile,email"}})");
    EXPECT_EQ(SocketEventManager::GuestSignUp().dump(),
              R"({"en":"GuestSignup","data":{"sno":"dev-1","ult":"guest","det":"android","dids":"","os":"Linux 6",)"
              R"("ver":1.7,"speed":1,"dc":"Desktop Handheld"}})");
}

TEST_F(RequestBuilders, MatchReportResetsAutoplayAfterBuilding) {
    GS::Inst->gameMode = GameMode::Practice;
    GS::Inst->curInningInfo->targetOvers = 3;
    GS::Inst->AutoPlayId = 1;
    // Building alone does not reset AutoPlayId: the first report submitted below still carries 1.
    // Submitting resets it afterwards, so the second carries 0.
    EXPECT_EQ(SocketEventManager::BuildTrackReport(1, 1, 0, "win").dump(),
              R"({"en":"TRACKREPO","data":{"gt":4,"start":1,"comp":1,"exit":0,"over":3,"autoplay":1,"res":"win"}})");
    game.Open();
    SocketEventManager::SubmitReportTOFirebase(1, 0, 1);
    SocketEventManager::SubmitReportTOFirebase(1, 0, 0);
    const auto reports = game.SentWithCode("TRACKREPO");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["data"]["autoplay"], 1);
    EXPECT_EQ(reports[1]["data"]["autoplay"], 0);
    EXPECT_EQ(reports[1]["data"]["res"], "");
}

TEST_F(RequestBuilders, QuestCounts) {
    GS::Inst->gameMode = GameMode::Online;
    game.Open();
    // The arguments fill six, four, run, wkt and htk in that order, so one six is reported
    // together with its 6 runs.
    SocketEventManager::SendQuestInfoToServer(1, 0, 6, 0, 0);
    EXPECT_EQ(game.SentWithCode("OT").at(0).dump(),
              R"({"en":"OT","data":{"gt":1,"six":1,"four":0,"run":6,"wkt":0,"htk":0}})");
}

TEST_F(RequestBuilders, DismissalGoesOutOnlyInLiveAndChallengeMatches) {
    game.Open();
    // Of these four modes Online alone sends, so a count of one with "gt":1 shows that the other
    // three stayed silent.
    for (GameMode mode : {GameMode::Practice, GameMode::Endless, GameMode::Training, GameMode::Online}) {
        GS::Inst->gameMode = mode;
        SocketEventManager::SendOutEventToServer(WicketType::w);
    }
    const auto sent = game.SentWithCode("CLR");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["data"].dump(), R"({"ev":"OUT","wkt":"w","pt":"bat","posX":0.0,"posY":0.0,"posZ":0.0,)"
                                      R"("ID":"u-42","gt":1})");
}

TEST_F(RequestBuilders, RelayedReportsCarryGtOnceInItsFirstPlace) {
    GS::Inst->gameMode = GameMode::Online;
    // "gt" is already present here, so Wrap leaves it in first place and appends just "ID". A
    // second "gt" at the end would break the one-key rule.
    platform::Json slr = {{"gt", 1},       {"extra", "none"}, {"bye", "0"}, {"run", 4},
                          {"wkt", "none"}, {"pt", "bat"},     {"nbwr", 0}};
    EXPECT_EQ(LiveEventHandler::Wrap("SLR", slr).dump(),
              R"({"en":"SLR","data":{"gt":1,"extra":"none","bye":"0","run":4,"wkt":"none","pt":"bat","nbwr":0,)"
              R"("ID":"u-42"}})");
    platform::Json rematch = {{"rUserId", "u-7"}, {"type", "3"}, {"gt", 1}, {"coins", "200"}};
    EXPECT_EQ(LiveEventHandler::Wrap("REMATCH", rematch).dump(),
              R"({"en":"REMATCH","data":{"rUserId":"u-7","type":"3","gt":1,"coins":"200","ID":"u-42"}})");
    // Without a "gt" in the input, Wrap adds it after "ID", with the value 1 for an online match.
    EXPECT_EQ(LiveEventHandler::Wrap("CLR", {{"ev", "swing"}, {"typ", 2}}).dump(),
              R"({"en":"CLR","data":{"ev":"swing","typ":2,"ID":"u-42","gt":1}})");
}

}  // namespace
