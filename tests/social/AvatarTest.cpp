// The avatar screen headless, opened from the own profile's edit button: a stock avatar picked and sent, the name
// rule, a gallery photo posted to the upload form with the session token, and the refusals shown in the screen.
#include <fstream>
#include <memory>

#include "lobby/UIHeader.h"
#include "net/HalvexConfig.h"
#include "net/NetServices.h"
#include "platform/sdk/NativeBridge.h"
#include "platform/store/ProtectedStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/web/FakeHttp.h"
#include "social/AvatarScreen.h"
#include "social/ProfileScreen.h"
#include "social/ScreensWorld.h"

using platform::Json;
using social_test::ScreensWorld;

namespace {

// A 1 x 1 PNG picture.
const std::vector<std::uint8_t> kPng{
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
    0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF,
    0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// This is the BaseURL set in SetUp followed by "upload". Replies are registered under this exact
// text and the photo test compares the posted address with it, so the two strings must change
// together.
const std::string kUploadUrl = "https://game.test/upload";

// Every test starts with the avatar screen already open over the own profile, with fakes standing
// in for the network and the native photo picker. The tests then act as the server and the user:
// Receive delivers a game message, PickPhoto chooses a file, Answer lets a pending upload finish.
class Avatar : public ScreensWorld {
protected:
    // The fakes, token and starting picture go in before the first button press, so the screens
    // never open against the real services. Each press is followed by a world step, and the
    // ASSERTs stop the test there rather than let it go on through a null Inst.
    void SetUp() override {
        ScreensWorld::SetUp();
        http = std::make_shared<platform::FakeHttp>();
        NetServices::SetHttp(http);
        bridge = std::make_shared<platform::FakeNativeBridge>();
        platform::Native::Install(bridge);
        HalvexConfig::BaseURL = "https://game.test/";
        platform::ProtectedStore::SetString("tok", "session-42");
        // A known starting picture lets the tests tell a changed profile from an untouched one.
        game.gs().userInfo->PicUrl = "images/user_avatar/1.png";
        UIHeader::Inst->OnButtonClick(7);
        game.world().Step(2);
        ASSERT_NE(ProfileScreen::Inst, nullptr);
        ProfileScreen::Inst->OnButotnClick("edit");
        game.world().Step(2);
        ASSERT_NE(AvatarScreen::Inst, nullptr);
    }
    // The installed bridge is global, so a desktop one replaces the fake before the next test
    // runs.
    void TearDown() override { platform::Native::Install(std::make_shared<platform::DesktopNativeBridge>()); }
    AvatarScreen& screen() { return *AvatarScreen::Inst; }
    // Answers the avatar list request with count entries, numbered from 0, so tile 5 carries
    // "avatars/5.png". The run afterwards gives the screen time to build its tiles; index _cells
    // only after this.
    void Stock(int count) {
        Json avatars = Json::array();
        for (int i = 0; i < count; ++i) {
            avatars.push_back(
                Json{{"_id", std::to_string(i)}, {"AvatarImage", "avatars/" + std::to_string(i) + ".png"}});
        }
        Receive("AVATARR", avatars);
        Run(0.5);
    }
    std::string File(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = ::testing::TempDir() + name;
        // Binary mode keeps the 0x0D 0x0A pairs in the PNG bytes as they are. The stream is a
        // temporary, so it is flushed and closed at the end of this statement, before the path is
        // handed to the picker.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    void PickPhoto(const std::string& path) {
        // The answer has to be in place before the gallery opens.
        bridge->pickAnswer = path;
        screen().OnTakeFromGallery();
    }
    // Filters by method, so other requests the screens make do not disturb the upload counts.
    std::vector<platform::FakeHttpRecord> Posts() const {
        std::vector<platform::FakeHttpRecord> posts;
        for (const auto& r : http->requests()) {
            if (r.method == "POST") posts.push_back(r);
        }
        return posts;
    }
    // The program's pump delivers the HTTP answers; here the test does.
    void Answer() {
        // The first run lets the request go out, Poll delivers its reply, and the second run lets
        // the screen act on it.
        Run(0.1);
        http->Poll();
        Run(0.1);
    }
    // The picked tile is marked by being drawn smaller: 1 means unmarked, anything below 1 picked.
    float Scale(int tile) { return screen()._cells[tile]->GetComponent<platform::RectTransform>()->localScale().x; }

    std::shared_ptr<platform::FakeHttp> http;
    std::shared_ptr<platform::FakeNativeBridge> bridge;
};

TEST_F(Avatar, AStockAvatarPickedIsSentAndShownOnTheProfile) {
    EXPECT_EQ(Sent("AVATAR"), 1u);
    EXPECT_EQ(screen().TxtFieldUserName->text(), "Asha");
    Stock(6);
    ASSERT_EQ(screen()._cells.size(), 6u);
    screen()._cells[2]->OnSelect();
    screen()._cells[5]->OnSelect();
    EXPECT_FLOAT_EQ(Scale(2), 1.f) << "picking another tile drops the first one's mark";
    EXPECT_LT(Scale(5), 1.f);
    screen().OnChangeAndContinueButtonClick();
    EXPECT_EQ(Last("UPDATEAPROFILE"), (Json{{"un", "Asha"}, {"pp", "avatars/5.png"}}));
    EXPECT_TRUE(Posts().empty()) << "a stock avatar is not uploaded";
    Receive("UPDATEAPROFILER", Json::object());
    game.world().Step(2);
    EXPECT_EQ(AvatarScreen::Inst, nullptr);
    EXPECT_EQ(game.gs().userInfo->PicUrl, "avatars/5.png");
    ASSERT_NE(ProfileScreen::Inst, nullptr);
    EXPECT_TRUE(game.gs().isCanTouchUI);
}

TEST_F(Avatar, ANameUnderFourCharactersIsRefusedByContinueAndSubmit) {
    struct Case {
        const char* name;
        bool accepted;
    };
    // "Ash" has three characters and falls short; the second name has exactly four, though five
    // bytes in UTF-8; the last has sixteen and is cut to its first ten, "Asha Kumar".
    for (const Case& c : {Case{"Ash", false}, Case{"Rav\xC3\xAD", true}, Case{"Asha Kumari Long", true}}) {
        screen().TxtFieldUserName->SetText(c.name);
        screen().SubmitTextFromInputField(c.name);
        EXPECT_EQ(game.gs().userInfo->name == screen().Name->text(), c.accepted) << c.name;
        // Earlier rounds have already sent messages, so only the difference across this press
        // counts.
        const std::size_t before = Sent("UPDATEAPROFILE");
        screen().OnChangeAndContinueButtonClick();
        EXPECT_EQ(Sent("UPDATEAPROFILE") - before, c.accepted ? 1u : 0u) << c.name;
        EXPECT_EQ(screen().Problem->text().empty(), c.accepted) << c.name;
    }
    EXPECT_EQ(Last("UPDATEAPROFILE")["un"], "Asha Kumar") << "the field keeps ten characters";
}

TEST_F(Avatar, AGalleryPhotoGoesUpWithTheSessionTokenAndClosesOnTheAnswer) {
    Stock(3);
    screen()._cells[1]->OnSelect();
    PickPhoto(File("photo.png", kPng));
    ASSERT_TRUE(screen().isPickFromGalary);
    http->SetReply(kUploadUrl, {200, R"({"isUploaded":"true","image":"uploads/ab12.png"})"});
    screen().OnChangeAndContinueButtonClick();
    // The tile picked earlier no longer counts: the photo takes its place, and the picture is sent
    // empty because its address is known only from the upload's answer.
    EXPECT_EQ(Last("UPDATEAPROFILE"), (Json{{"un", "Asha"}, {"pp", ""}}));
    ASSERT_EQ(Posts().size(), 1u);
    // Posts returns a new vector on each call, so the record is copied out.
    const platform::FakeHttpRecord post = Posts()[0];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.url, kUploadUrl);
    bool token = false;
    for (const auto& field : post.fields) token = token || (field.name == "tok" && field.value == "session-42");
    EXPECT_TRUE(token);
    ASSERT_EQ(post.files.size(), 1u);
    EXPECT_EQ(post.files[0].name, "photos");
    EXPECT_EQ(post.files[0].bytes, kPng);
    Receive("UPDATEAPROFILER", Json::object());
    EXPECT_NE(AvatarScreen::Inst, nullptr) << "with a photo only the upload's answer closes the screen";
    Answer();
    EXPECT_EQ(AvatarScreen::Inst, nullptr);
    EXPECT_EQ(game.gs().userInfo->PicUrl, "uploads/ab12.png");
}

TEST_F(Avatar, ARefusedUploadABadAnswerOrAnUnreadableFileIsShownAndTheScreenStays) {
    struct Case {
        const char* what;
        platform::FakeHttpReply reply;
    };
    // Picked once for the whole loop: a failed upload must leave the photo chosen for the next
    // press.
    PickPhoto(File("photo.png", kPng));
    for (const Case& c :
         {Case{"refused", {403, R"({"isUploaded":"false"})"}}, Case{"not uploaded", {200, R"({"isUploaded":"false"})"}},
          Case{"no picture named", {200, R"({"isUploaded":"true"})"}}, Case{"not json", {200, "<html>oops"}},
          Case{"no reply", {0, "", true}}}) {
        http->SetReply(kUploadUrl, c.reply);
        screen().OnChangeAndContinueButtonClick();
        Answer();
        ASSERT_NE(AvatarScreen::Inst, nullptr) << c.what;
        EXPECT_FALSE(screen().Problem->text().empty()) << c.what;
        EXPECT_EQ(game.gs().userInfo->PicUrl, "images/user_avatar/1.png") << c.what;
    }
    EXPECT_EQ(Posts().size(), 5u) << "Continue may be pressed again after each";

    // The name ends in .png but the content is plain text, and the next path was never written, so
    // neither pick can replace photo.png.
    PickPhoto(File("notes.png", {'h', 'e', 'l', 'l', 'o'}));
    PickPhoto(::testing::TempDir() + "missing.png");
    EXPECT_FALSE(screen().Problem->text().empty());
    // Drops the five uploads of the loop, leaving just this press to be counted.
    http->ClearRequests();
    screen().OnChangeAndContinueButtonClick();
    EXPECT_EQ(Posts().size(), 1u) << "the last good photo is still the one on show";
}

}  // namespace
