// The small shared screens: the busy indicator's time-out, the list-window base, the timed self-destroy and the
// web picture loader (newest request wins, spinner rules, the player's own picture).
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "LinkWorld.h"
#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "lobby/DataAlert.h"
#include "lobby/GenericWindow.h"
#include "lobby/MainDashBoard.h"
#include "lobby/UIHeader.h"
#include "net/DestroySelf.h"
#include "net/HalvexConfig.h"
#include "net/IMGLoader.h"
#include "net/Loading.h"
#include "net/NetServices.h"
#include "net/SocketHandler.h"
#include "platform/object/GameObject.h"
#include "platform/object/Templates.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "social/Inbox.h"

using link_test::LinkWorld;
using platform::GameObject;

namespace {

// An HTTP client whose requests finish only when the test says, in the order it says.
class HeldHttp final : public platform::HttpClient {
public:
    // Each kind of request ends up in Hold, so an index in `held` counts all requests of the
    // client in the order they were made, whatever their kind.
    platform::HttpRequestHandle Get(std::string url, platform::HttpCompletion done = {}) override {
        return Hold(std::move(url), std::move(done));
    }
    // The text and file fields are dropped; only the address and the completion are kept.
    platform::HttpRequestHandle PostMultipart(std::string url, std::vector<platform::HttpTextField>,
                                              std::vector<platform::HttpFileField>,
                                              platform::HttpCompletion done = {}) override {
        return Hold(std::move(url), std::move(done));
    }
    platform::HttpRequestHandle DownloadImage(std::string url, platform::HttpCompletion done = {}) override {
        return Hold(std::move(url), std::move(done));
    }
    // Finishes request `index` with a decoded picture `width` pixels wide (0: a failure).
    void Release(std::size_t index, int width) {
        // A picture is 2 pixels high with 4 bytes per pixel, so width 8 needs 8 * 2 * 4 = 64
        // bytes. Tests tell pictures apart by their width alone.
        platform::HttpResult result;
        if (width > 0) {
            result.status = 200;
            result.image = platform::WebImage{width, 2, std::vector<std::uint8_t>(std::size_t(width) * 2 * 4, 200)};
        } else {
            result.failed = true;
        }
        // at() throws for a request that was never made, so a wrong index fails the test instead
        // of reading past the end.
        Finish(held.at(index), std::move(result));
    }
    // Finished requests stay in the list, so an index keeps its meaning for the whole test.
    std::vector<platform::HttpRequestHandle> held;

private:
    // The request is stored and handed back unfinished. Its completion can only run through
    // Release, which lets a test change settings or send more requests in between.
    platform::HttpRequestHandle Hold(std::string url, platform::HttpCompletion done) {
        held.push_back(std::make_shared<platform::HttpRequest>(std::move(url), std::move(done)));
        return held.back();
    }
};

// Boots one small scene with the components that these tests reach through their Inst pointers,
// and leaves it running with the busy indicator's first showing already over.
class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        game.world().AddScene("Screens", [] {
            GameObject* root = GameObject::Create("Root");
            root->AddComponent<GS>();
            root->AddComponent<SocketHandler>();
            GameObject* canvas = GameObject::Create("LobbyCanvas");
            canvas->AddComponent<platform::Canvas>();
            canvas->AddComponent<platform::RectTransform>();
            GameObject* busy = GameObject::Create("Loading", canvas->transform());
            // At scale zero nothing of the indicator can be seen when the scene opens.
            busy->transform()->SetLocalScale(platform::Vector3(0.f));
            GameObject* wheel = GameObject::Create("Spinner", busy->transform());
            // The spinner is a child object with its own transform, so its angle can be read
            // without the indicator's own transform coming into it.
            busy->AddComponent<Loading>()->spinner = wheel->AddComponent<platform::RectTransform>();
            GameObject::Create("DataAlert", canvas->transform())->AddComponent<DataAlert>();
            GameObject::Create("UIHeader", canvas->transform())->AddComponent<UIHeader>();
            GameObject::Create("MainDashBoard")->AddComponent<MainDashBoard>();
        });
        game.Boot("Screens");
        game.Step();
        // The dashboard's start-up shows the busy indicator for its first second; the tests begin after it.
        game.RunFor(2.0);
    }

    LinkWorld game;
};

// Shown at 0 s and again at 10 s, it is still up at 24.9 s and gone at 25.1 s. The time-out is
// therefore 25 s from the first call; if the second call restarted it, the indicator would stay
// until 35 s.
TEST_F(Screens, BusyIndicatorShownTwiceKeepsItsFirstTimeOut) {
    Loading& busy = *Loading::Inst;
    busy.ShowLodingIndicator();
    game.RunFor(10.0);
    busy.ShowLodingIndicator();
    game.RunFor(14.9);
    EXPECT_TRUE(busy.IsShown());
    game.RunFor(0.2);
    EXPECT_FALSE(busy.IsShown());
}

// Its bar turns while it is shown, with the game paused too, and stands still while it is hidden.
TEST_F(Screens, BusyIndicatorsBarTurnsOnlyWhileItShows) {
    Loading& busy = *Loading::Inst;
    platform::Transform& wheel = *busy.spinner->transform();
    const auto angle = [&] { return wheel.localEulerAngles().z; };
    // Hidden explicitly, so the first angle is taken in a known state.
    busy.HideLodingIndicator();
    const float still = angle();
    game.RunFor(0.5);
    EXPECT_EQ(angle(), still);
    busy.ShowLodingIndicator();
    game.RunFor(0.1);
    EXPECT_NE(angle(), still);
    // Scaled time stands still from here on, so a change of the angle can only come from unscaled
    // time.
    platform::Time::SetTimeScale(0.f);
    const float paused = angle();
    game.RunFor(0.1);
    EXPECT_NE(angle(), paused) << "it turns in real time";
    // The scale is put back before the last check; otherwise a bar driven by scaled time would
    // also pass as standing still.
    platform::Time::SetTimeScale(1.f);
    busy.HideLodingIndicator();
    const float hidden = angle();
    game.RunFor(0.5);
    EXPECT_EQ(angle(), hidden);
}

// Shown at 0 s, hidden at 5 s, shown again at 10 s. The first time-out would end at 25 s, so being
// up at 34.9 s proves that the hide cancelled it, and being gone at 35.1 s proves that a new 25 s
// began with the second showing.
TEST_F(Screens, BusyIndicatorShownAgainAfterAHideRestartsItsTimeOut) {
    Loading& busy = *Loading::Inst;
    busy.ShowLodingIndicator();
    game.RunFor(5.0);
    busy.HideLodingIndicator();
    game.RunFor(5.0);
    busy.ShowLodingIndicator();
    game.RunFor(24.9);
    EXPECT_TRUE(busy.IsShown()) << "not hidden at 25 s";
    game.RunFor(0.2);
    EXPECT_FALSE(busy.IsShown()) << "hidden at 35 s";
}

// 40 s is well past the 25 s time-out, so the indicator can only still be up because the time-out
// counts scaled time. The turning bar differs: it uses real time.
TEST_F(Screens, BusyIndicatorTimeOutHoldsWhileTheGameIsPaused) {
    Loading::Inst->ShowLodingIndicator();
    platform::Time::SetTimeScale(0.f);
    game.RunFor(40.0);
    EXPECT_TRUE(Loading::Inst->IsShown());
}

TEST_F(Screens, ListWindowAsksForItsDataHalfASecondAfterOpening) {
    DataAlert::Inst->ShowAlert(true);
    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<platform::RectTransform>();
    plain->AddComponent<GenericWindow>();
    game.Open();
    // The waits are counted from here: at 0.45 s neither the alert nor the request has changed, at
    // 0.55 s both have. This window makes the request, while the plain one has none to send.
    GameObject::Create("Inbox")->AddComponent<Inbox>();
    game.RunFor(0.45);
    EXPECT_EQ(DataAlert::Inst->transform()->localScale().x, 1.f);
    EXPECT_TRUE(game.SentWithCode("INBOX").empty());
    game.RunFor(0.1);
    EXPECT_EQ(DataAlert::Inst->transform()->localScale().x, 0.f) << "a window without a request still hides it";
    EXPECT_EQ(game.SentWithCode("INBOX").size(), 1u);
}

// Parking changes only the depth: z goes to 1000 and back to 0, while x and y keep the 40 and -25
// set before the window was added.
TEST_F(Screens, ParkedWindowComesBackWhereItWas) {
    GameObject* object = GameObject::Create("Window");
    auto* rect = object->AddComponent<platform::RectTransform>();
    rect->SetAnchoredPosition({40.f, -25.f});
    auto* window = object->AddComponent<GenericWindow>();
    game.Step();
    window->SetAway(true);
    EXPECT_EQ(rect->anchoredPosition3D(), glm::vec3(40.f, -25.f, 1000.f));
    window->SetAway(false);
    EXPECT_EQ(rect->anchoredPosition3D(), glm::vec3(40.f, -25.f, 0.f));
}

TEST_F(Screens, RowActionsOpenTheChatAndAskTheServer) {
    // The header creates the chat screen from this template, so it must be registered before the
    // message button is used.
    UIHeader::Inst->ChatScreenPrebf = platform::Templates::Register(
        "ChatScreen", [](GameObject& root) { root.AddComponent<platform::RectTransform>(); });
    auto* window = GameObject::Create("Window")->AddComponent<GenericWindow>();
    game.Open();
    window->OnMessageBtnClick("u-7");
    window->OnBlockBtnClick("u-8");
    EXPECT_TRUE(Loading::Inst->IsShown());
    // The new screen is looked for among the children of the header's parent, which makes it a
    // sibling of the header.
    EXPECT_NE(UIHeader::Inst->transform()->parent()->Find("chat"), nullptr) << "the chat screen is under the canvas";
    // at(0) throws when nothing was sent, so a missing message is a failure of its own. The text
    // compare also catches extra fields in the data.
    EXPECT_EQ(game.SentWithCode("MESSAGE").at(0)["data"].dump(), R"({"rUserId":"u-7"})");
    EXPECT_EQ(game.SentWithCode("BRB").at(0)["data"].dump(), R"({"rUserId":"u-8"})");
}

TEST_F(Screens, ClosingAWindowGoesBackToTheDashboard) {
    GameObject* object = GameObject::Create("Window");
    auto* window = object->AddComponent<GenericWindow>();
    game.Step();
    // A handle, unlike the raw pointer, can still be asked after the object is destroyed, so it is
    // taken before the window closes.
    platform::Handle<GameObject> handle(object);
    window->CloseScreen();
    game.Step();
    EXPECT_EQ(GS::Inst->PrevScreen, Halvex::Cricket::Engine::UIScreen::Dashboard);
    EXPECT_TRUE(NeighbourCalls::Contains("MainDashBoard.OnOpenScreen"));
    EXPECT_FALSE(handle);
}

// The two checks stand on either side of the limit, at 4.9 s and 5.1 s after creation.
TEST_F(Screens, SelfDestroyingObjectsLastFiveSecondsOfGameTime) {
    GameObject* object = GameObject::Create("Burst");
    object->AddComponent<DestroySelf>();
    platform::Handle<GameObject> handle(object);
    game.RunFor(4.9);
    EXPECT_TRUE(handle);
    game.RunFor(0.2);
    EXPECT_FALSE(handle);
}

// ---- web pictures ----

class Pictures : public Screens {
protected:
    void SetUp() override {
        Screens::SetUp();
        // Swapped in after the base set-up, so requests made while the scene started are not in
        // `held` and index 0 is the first one the test itself causes.
        NetServices::SetHttp(http);
        {
            platform::CreationBatch batch;  // the fields are set before the loader wakes, as a scene does
            GameObject* object = GameObject::Create("Picture");
            object->AddComponent<platform::RectTransform>();
            GameObject* iconObject = GameObject::Create("icon", object->transform());
            iconObject->AddComponent<platform::RectTransform>();
            GameObject* spinnerObject = GameObject::Create("spinner", object->transform());
            spinnerObject->AddComponent<platform::RectTransform>();
            loader = object->AddComponent<IMGLoader>();
            loader->icon = iconObject->AddComponent<platform::Image>();
            loader->preloader = spinnerObject->AddComponent<platform::Image>();
            // Starts hidden, so Spinning() turns true only when the loader shows it.
            loader->preloader->SetEnabled(false);
        }
        game.Step();
        // The loader joins this and the address with nothing in between, so the closing slash is
        // needed.
        HalvexConfig::S3URL = "https://store.test/";
    }

    // Gives 0 while there is no sprite, which no released picture can have as its width.
    int IconWidth() const {
        const auto& sprite = loader->icon->sprite;
        return sprite ? sprite->texture()->width() : 0;
    }
    bool Spinning() const { return loader->preloader->enabled(); }

    // Shared with NetServices, so the test can go on releasing requests while the loader uses the
    // same client.
    std::shared_ptr<HeldHttp> http = std::make_shared<HeldHttp>();
    IMGLoader* loader = nullptr;
};

// The second call does not wait for the first: both requests are under way at once, and only the
// address without https is changed.
TEST_F(Pictures, AddressesWithoutHttpsGetTheStoragePrefix) {
    loader->LoadIMG("images/user_avatar/3.png");
    loader->LoadIMG("https://cdn.test/p.png");
    ASSERT_EQ(http->held.size(), 2u);
    EXPECT_EQ(http->held[0]->url(), "https://store.test/images/user_avatar/3.png");
    EXPECT_EQ(http->held[1]->url(), "https://cdn.test/p.png");
}

TEST_F(Pictures, TheNewestRequestDecidesThePicture) {
    loader->LoadIMG("https://cdn.test/old.png");
    loader->LoadIMG("https://cdn.test/new.png");
    // Finished in reverse order: the newer request first with width 8, then the older with width
    // 4, which must not replace it.
    http->Release(1, 8);
    game.Step();
    EXPECT_EQ(IconWidth(), 8);
    http->Release(0, 4);
    game.Step();
    EXPECT_EQ(IconWidth(), 8) << "the older download finished last and was ignored";
    // A picture put in directly is newer than a download still under way.
    loader->LoadIMG("https://cdn.test/late.png");
    // The solid 3 by 3 picture stands in when GS has no default image, and its width is the 3
    // expected at the end.
    loader->LoadIMG(GS::Inst->defaultimage ? GS::Inst->defaultimage
                                           : platform::Sprite::FromTexture(platform::Texture::Solid(3, 3, 1, 1, 1)));
    // This download began before the picture was put in, so its width of 16 must never show.
    http->Release(2, 16);
    game.Step();
    EXPECT_EQ(IconWidth(), 3);
}

// The first request shows the spinner and the second does not, since a picture is there by then.
// The second fails (width 0), and the icon keeps the 6 pixel picture.
TEST_F(Pictures, SpinnerShowsOnlyForTheFirstPictureAndAFailureKeepsTheOldOne) {
    loader->LoadIMG("https://cdn.test/a.png");
    EXPECT_TRUE(Spinning());
    http->Release(0, 6);
    game.Step();
    EXPECT_FALSE(Spinning());
    EXPECT_TRUE(loader->isLoaded);
    loader->LoadIMG("https://cdn.test/b.png");
    EXPECT_FALSE(Spinning()) << "a picture being replaced shows no spinner";
    http->Release(1, 0);
    game.Step();
    EXPECT_EQ(IconWidth(), 6);
}

TEST_F(Pictures, DisabledLoaderIgnoresAddressesAndAbandonsDownloads) {
    loader->LoadIMG("https://cdn.test/a.png");
    // Disabled while the download is under way, so the reply arrives at a loader that must not use
    // it: the icon stays empty.
    loader->SetEnabled(false);
    http->Release(0, 6);
    game.Step();
    EXPECT_EQ(IconWidth(), 0);
    EXPECT_TRUE(Spinning()) << "the spinner keeps its visibility";
    loader->LoadIMG("https://cdn.test/b.png");
    // Still one request: an address given to a disabled loader is dropped before anything is sent.
    EXPECT_EQ(http->held.size(), 1u);
    loader->SetEnabled(true);
    game.Step();
    // The dropped address is not remembered either, so a caller must ask again after enabling the
    // loader.
    EXPECT_EQ(http->held.size(), 1u) << "nothing is retried";
}

TEST_F(Pictures, SpinnerTurnsWhileShown) {
    loader->ShowPreLoader(true);
    game.Step(10);
    // Angles are reported from 0 to 360, so a turn of -20 degrees over ten frames reads as 340.
    EXPECT_NEAR(loader->_rectLoader->transform()->localEulerAngles().z, 340.f, 0.5f);
}

TEST_F(Pictures, TheHeaderPictureBecomesThePlayersPicture) {
    // The tag is what makes the loader hand its picture on to the player's data as well.
    loader->gameObject()->SetTag("ProfilePic");
    loader->LoadIMG("https://cdn.test/me.png");
    http->Release(0, 5);
    game.Step();
    // Asserted, because the next line follows the pointer.
    ASSERT_TRUE(GS::Inst->userInfo->PP);
    EXPECT_EQ(GS::Inst->userInfo->PP->texture()->width(), 5);
}

}  // namespace
