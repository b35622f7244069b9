// Hostile input never crashes the client: the shared corpus of malformed payloads and message texts through the
// link, text nested far beyond the limit, and every code of the dispatch table with values of every wrong kind
// in every scene. After each, the next valid message is still handled.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AllScreens.h"
#include "LinkWorld.h"
#include "core/GS.h"
#include "net/Loading.h"
#include "net/LoginProcess.h"
#include "net/SocketEventReceiver.h"
#include "net/SocketHandler.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "support/Paths.h"

using link_test::LinkWorld;
using platform::Json;

namespace {

const Json& Corpus() {
    static const Json corpus = [] {
        std::ifstream file(platform_test::SourceDir() / "tests" / "fixtures" / "corpus" / "messages.json");
        std::stringstream text;
        text << file.rdbuf();
        return Json::parse(text.str());
    }();
    return corpus;
}

std::string Nested(int depth) {
    std::string text = "{\"en\":\"config\",\"data\":";
    for (int i = 0; i < depth; ++i) text += "[";
    for (int i = 0; i < depth; ++i) text += "]";
    return text + "}";
}

// The link is up after a guest sign-up; "CO" hides the busy indicator when it is handled.
bool StillHandlesMessages(LinkWorld& game) {
    Loading::Inst->ShowLodingIndicator();
    game.Receive({{"en", "CO"}});
    return !Loading::Inst->IsShown();
}

TEST(Corpus, MalformedInputThroughTheLinkIsDroppedAndTheLinkGoesOn) {
    ASSERT_FALSE(Corpus()["payloads"].empty());
    LinkWorld game;
    game.StartUpToLink();
    ASSERT_TRUE(game.RunUntil([&] { return game.activeScene() == "Login"; }, 5.0));
    LoginProcess::Inst->LoginGuest();
    game.Open();
    for (const std::string scene : {"Login", "Menu"}) {
        if (scene == "Menu") {
            game.Receive(LinkWorld::UserData());
            ASSERT_TRUE(game.RunUntil([&] { return game.activeScene() == "Menu"; }, 5.0));
        }
        for (const Json& entry : Corpus()["payloads"]) {
            game.socket().InjectEvent(entry["event"].get<std::string>(), entry["payload"]);
            game.Step();
            EXPECT_TRUE(StillHandlesMessages(game)) << entry["why"] << " in " << scene;
        }
        for (const Json& entry : Corpus()["plaintexts"]) {
            game.InjectResText(entry["text"].get<std::string>());
            game.Step();
            EXPECT_TRUE(StillHandlesMessages(game)) << entry["why"] << " in " << scene;
        }
        for (int depth : {33, 1000, 100000}) {
            game.InjectResText(Nested(depth));
            game.Step();
            EXPECT_TRUE(StillHandlesMessages(game)) << depth << " deep in " << scene;
        }
        EXPECT_TRUE(SocketHandler::Inst->IsConnected());
    }
}

TEST(Corpus, EveryCodeWithValuesOfEveryWrongKindInEveryScene) {
    LinkWorld game;
    int lines = 0;
    platform::SetLogSink([&lines](platform::LogLevel, std::string_view, std::string_view) { ++lines; });
    link_test::AddRigScenes(game.world());
    game.Boot("Splash");
    Json deep = 1;
    for (int i = 0; i < 30; ++i) deep = Json::array({deep});
    const std::vector<Json> wrong = {nullptr, -1, 1.5, "", true, Json::array({1, "a", nullptr}), Json::object(), deep};
    // Keys the handlers read, each set to every wrong value in turn.
    const std::vector<std::string> keys = {"coins",       "inboxcount", "friend",   "inf",      "gt",      "tableId",
                                           "dpf",         "comp",       "ID",       "type",     "cancel",  "userId",
                                           "ROBOT_LEVEL", "StartAfter", "bat",      "ult",      "id",      "ht",
                                           "pdc",         "rdc",        "SD_ARRAY", "BD_ARRAY", "ADD_FLAG"};
    for (const std::string& scene : link_test::kSceneNames) {
        platform::SceneManager::LoadScene(scene);
        ASSERT_TRUE(game.RunUntil([&] { return game.activeScene() == scene; }, 2.0));
        game.Step();
        for (const auto& row : SocketEventReceiver::Table()) {
            const std::string code(row.code);
            for (const Json& value : wrong) {
                SocketEventReceiver::Inst->ReceiveData(
                    {{"en", code}, {"data", value}, {"type", value}, {"sender", value}, {"msg", value}});
                Json data = Json::object();
                for (const std::string& key : keys) data[key] = value;
                SocketEventReceiver::Inst->ReceiveData({{"en", code}, {"data", data}});
                if (code != "user_data" && code != "config") continue;
                // The long handlers, with one value at a time gone wrong in an otherwise valid message.
                const Json valid = code == "user_data" ? LinkWorld::UserData()["data"] : LinkWorld::Config()["data"];
                for (const auto& [key, kept] : valid.items()) {
                    Json one = valid;
                    one[key] = value;
                    SocketEventReceiver::Inst->ReceiveData({{"en", code}, {"data", one}});
                }
            }
        }
        // Let the scene changes some handlers asked for happen, then stay on the scene.
        game.Step(3);
        Loading::Inst->ShowLodingIndicator();
        SocketEventReceiver::Inst->ReceiveData({{"en", "CO"}});
        EXPECT_FALSE(Loading::Inst->IsShown()) << scene;
    }
    platform::SetLogSink({});
    EXPECT_GT(lines, 0) << "the refused messages were logged";
}

}  // namespace
