#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/socketio/FakeSocketIo.h"

using platform::FakeSocketIo;
using Json = nlohmann::ordered_json;

namespace {

class FakeSocketIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"open", "close", "error", "res"}) {
            link.On(name, [this, name](const Json&) { log.emplace_back(name); });
        }
        ASSERT_TRUE(link.SetAddress("wss://127.0.0.1:7443/socket.io/?EIO=4&transport=websocket"));
    }
    FakeSocketIo link;
    std::vector<std::string> log;
};

TEST_F(FakeSocketIoTest, OpensOnlyAfterConnectAndDeliversLikeTheRealClient) {
    // Refused because Connect has not been called yet.
    EXPECT_FALSE(link.InjectOpen());
    link.Connect();
    ASSERT_TRUE(link.InjectOpen("s1"));
    link.InjectEvent("res", {{"data", "x"}});
    EXPECT_TRUE(link.IsConnected());
    EXPECT_EQ(link.SessionId(), "s1");
    link.Poll();
    EXPECT_EQ(log, (std::vector<std::string>{"open"}));
    link.Poll();
    EXPECT_EQ(log, (std::vector<std::string>{"open", "res"}));
}

TEST_F(FakeSocketIoTest, EmitsAreRecordedWhileConnectedAndDroppedOtherwise) {
    EXPECT_FALSE(link.Emit("req", {{"data", "early"}}));
    link.Connect();
    link.InjectOpen();
    EXPECT_TRUE(link.Emit("req", {{"data", "sent"}}));
    link.InjectClose();
    EXPECT_FALSE(link.Emit("req", {{"data", "late"}}));
    ASSERT_EQ(link.emitted().size(), 1u);
    EXPECT_EQ(link.emitted()[0].payload["data"], "sent");
    // The early and the late emit; only the one made between open and close was recorded.
    EXPECT_EQ(link.droppedEmits(), 2);
}

TEST_F(FakeSocketIoTest, CloseClearsTheSessionReportsCloseAndStopsOpens) {
    link.Connect();
    link.InjectOpen();
    link.Close();
    EXPECT_FALSE(link.IsConnected());
    EXPECT_EQ(link.SessionId(), "");
    EXPECT_FALSE(link.InjectOpen());
    link.Poll();
    // Two polls are needed, since the first delivery stops after "open".
    link.Poll();
    EXPECT_EQ(log, (std::vector<std::string>{"open", "close"}));
    // Closing a closed link adds no second "close" report.
    link.Close();
    link.Poll();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(FakeSocketIoTest, AnEventWithoutANameIsRefusedInEveryBuild) {
    // EXPECT_DEATH runs the call in a child process and matches the text against its error output.
    EXPECT_DEATH(link.Emit("", Json::object()), "socket events need a name");
}

}  // namespace
