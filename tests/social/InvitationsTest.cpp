// The invitation window headless with the scripted social SDK: the tiles of the invitable friends, the search,
// the invitations in chunks of 25 and the one report of every invited id, and a cancelled dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SocialTestWorld.h"
#include "net/LoginProcess.h"
#include "net/SocketHandler.h"
#include "platform/object/GameObject.h"
#include "platform/sdk/FakeSocialSdk.h"
#include "social/InviteFriendCell.h"
#include "social/InviteFriends.h"

using platform::Json;
using social_test::SocialWorld;

namespace {

// The scripted answer is filed under this text, so it has to match the window's own query
// character for character.
const char* kQuery = "me/invitable_friends?limit=1000&fields=id,name,picture.width(100).height(100).type(normal)";

class Invitations : public ::testing::Test {
protected:
    // Scripts the friends and opens the window on them. The answer, the SDK, the "FB" session and
    // the running socket are set up before Open, because the window starts loading from them once
    // it is open.
    void Open(int friends) {
        Json data = Json::array();
        for (int i = 0; i < friends; ++i) {
            const std::string id = "f" + std::to_string(i);
            // Ids 0, 7, 14 and so on are named Abby and the rest Zed, which gives the search a
            // known share to find.
            data.push_back({{"id", id},
                            {"name", i % 7 == 0 ? "Abby " + id : "Zed " + id},
                            {"picture", {{"data", {{"url", "https:\\/\\/pics.test\\/" + id}}}}}});
        }
        sdk->graph[kQuery] = platform::SocialGraphResult{"", Json{{"data", data}}.dump()};
        platform::Social::Install(sdk);
        if (LoginProcess::Inst == nullptr) platform::GameObject::Create("Login")->AddComponent<LoginProcess>();
        LoginProcess::Inst->Session = "FB";
        SocketHandler::Inst->socketState = SocketState::Running;
        ASSERT_TRUE(InviteFriends::Open());
        // Tiles are made over time, so the wait grows with their number: 60 friends get 3.7 s and
        // 30 get 2.2 s.
        w.Run(0.7 + 0.05 * friends);
        ASSERT_NE(InviteFriends::Inst, nullptr);
    }
    // A dialog that invited `ids`.
    static platform::SocialAppRequestResult Invited(const std::vector<std::string>& ids) {
        return {"", false, "req-1", Json{{"request", "req-1"}, {"to", ids}}.dump()};
    }
    // Declared before the world, so it is built first and destroyed last.
    std::shared_ptr<platform::FakeSocialSdk> sdk = std::make_shared<platform::FakeSocialSdk>();
    SocialWorld w;
};

TEST_F(Invitations, SixtyFriendsGoInChunksOf25And25And10AndOneReportNamesThemAll) {
    Open(60);
    InviteFriends& window = *InviteFriends::Inst;
    ASSERT_EQ(window.cellls.size(), 60u);
    EXPECT_EQ(window.SelectedIds.size(), 60u) << "every tile selected once made";
    EXPECT_TRUE(window.isSelectAll);
    EXPECT_EQ(window.frndInfo[3].PicUrl, "https://pics.test/f3");
    // A copy, because sending the invitations changes SelectedIds while the chunks and the report
    // must be compared with the ids as they were.
    std::vector<std::string> all = window.SelectedIds;
    std::vector<std::string> first(all.begin(), all.begin() + 25), second(all.begin() + 25, all.begin() + 50),
        third(all.begin() + 50, all.end());
    // One result per dialog, used in the order in which the dialogs open.
    sdk->appRequestResults = {Invited(first), Invited(second), Invited(third)};
    window.OnInvite();
    w.Run(0.1);
    ASSERT_EQ(sdk->appRequests.size(), 3u);
    EXPECT_EQ(sdk->appRequests[0].to.size(), 25u);
    EXPECT_EQ(sdk->appRequests[1].to.size(), 25u);
    EXPECT_EQ(sdk->appRequests[2].to.size(), 10u);
    EXPECT_EQ(sdk->appRequests[0].title, "Invite your friends");
    EXPECT_TRUE(w.game.SentWithCode("IF").empty()) << "the report waits 1 s";
    w.Run(1.1);
    ASSERT_EQ(w.game.SentWithCode("IF").size(), 1u);
    std::string joined;
    // The report joins the ids of the three chunks with commas, in the order of the selection and
    // with none at either end.
    for (const std::string& id : all) joined += (joined.empty() ? "" : ",") + id;
    EXPECT_EQ(w.game.SentWithCode("IF")[0]["data"]["res"]["to"], joined);
    EXPECT_EQ(w.game.SentWithCode("IF")[0]["data"]["ID"], "me");
    w.Run(0.6);
    EXPECT_EQ(window.SelectedIds.size(), 60u) << "every tile selected again";
    EXPECT_TRUE(window.isSelectAll);
}

TEST_F(Invitations, TheSearchKeepsAndSelectsExactlyTheMatchingTiles) {
    Open(30);
    InviteFriends& window = *InviteFriends::Inst;
    // Typed in two steps, as a player would; the mixed case of "aB" shows that case does not
    // matter.
    window.searchBar->SetText("a");
    window.searchBar->SetText("aB");
    std::size_t shown = 0;
    for (const auto& tile : window.cellls) {
        // True when the name starts with Abby, worked out here without the window's own filter.
        const bool abby = tile->NameTxt->text().rfind("Abby", 0) == 0;
        EXPECT_EQ(tile->gameObject()->activeSelf(), abby) << tile->NameTxt->text();
        shown += abby ? 1 : 0;
    }
    // Of the ids 0 to 29, the multiples of 7 are 0, 7, 14, 21 and 28.
    EXPECT_EQ(shown, 5u);
    EXPECT_EQ(window.SelectedIds.size(), shown);
    window.searchBar->SetText("");
    EXPECT_EQ(window.SelectedIds.size(), 30u);
}

TEST_F(Invitations, ACancelledDialogRestoresTheSelectionOnceAndReportsTheChunksDone) {
    Open(30);
    InviteFriends& window = *InviteFriends::Inst;
    const std::vector<std::string> all = window.SelectedIds;
    // The first chunk is sent, the second dialog is cancelled.
    sdk->appRequestResults = {Invited(std::vector<std::string>(all.begin(), all.begin() + 25))};
    window.OnInvite();
    w.Run(1.2);
    ASSERT_EQ(sdk->appRequests.size(), 2u);
    ASSERT_EQ(w.game.SentWithCode("IF").size(), 1u) << "the chunk that went is reported";
    // Whole vectors are compared, so a lost id, a doubled id or a changed order would fail.
    EXPECT_EQ(window.SelectedIds, all) << "the selection is back, each id once";
    // No result is left now, so the very first dialog is cancelled and nothing has been sent; the
    // selection must survive that too.
    window.OnInvite();
    w.Run(0.1);
    EXPECT_EQ(window.SelectedIds, all);
}

}  // namespace
