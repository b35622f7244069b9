// A headless game with the server link on fakes: a scripted HTTP table, a scripted socket client (the one the
// link made, reachable through socket(), with the server's side of the envelope here), a scriptable social SDK,
// in-memory preferences and protected storage, a seeded random source and the envelope key of the shared vectors. The
// six scenes are registered with what the link adds to them. Make one per test; the destructor puts every process-wide
// value back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"
#include "platform/sdk/FakeSocialSdk.h"
#include "platform/socketio/FakeSocketIo.h"
#include "platform/web/FakeHttp.h"
#include "support/TestWorld.h"

namespace link_test {

// HTTP replies of the scripted server.
platform::FakeHttpReply Ok(std::string body = "ok");
platform::FakeHttpReply Status(long status);
platform::FakeHttpReply Unreachable();

// The envelope known answers shared with the server's tests.
struct EnvelopeVectors {
    std::string key;
    std::string iv;
    platform::Json cases;
    platform::Json invalid;
    static const EnvelopeVectors& Get();
};

class LinkWorld {
public:
    static constexpr const char* kBase = "https://game.test/";

    struct Options {
        std::string platform = "android";
        std::string version = "1.7";
    };

    LinkWorld();
    explicit LinkWorld(Options options);
    ~LinkWorld();
    LinkWorld(const LinkWorld&) = delete;
    LinkWorld& operator=(const LinkWorld&) = delete;

    testing_support::TestWorld& world() { return *world_; }
    platform::FakeHttp& http() { return *http_; }
    platform::FakeSocialSdk& sdk() { return *sdk_; }
    // The socket client the link made (the test fails when there is none).
    platform::FakeSocketIo& socket();
    bool hasSocket() const { return socket_ != nullptr; }

    void Boot(std::string_view scene = "Splash");
    void Step(int frames = 1) { world_->Step(frames); }
    void RunFor(double seconds) { world_->RunFor(seconds); }
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds) {
        return world_->RunUntil(condition, maxSeconds);
    }
    const std::string& activeScene() const { return world_->activeScene(); }

    // The server side of HTTP.
    void SetCheck(bool reachable);
    void SetChoice(const platform::Json& reply);
    void SetChoiceFailing();
    static platform::Json Choice(float minimumVersion = 1.0f, bool forced = false);
    static std::string ChoiceUrl(std::string_view det = "android", std::string_view version = "1.7");
    int CountRequests(std::string_view url) const;

    // The server side of the link: messages sealed in the envelope, the heartbeat and chat.
    void InjectRes(const platform::Json& message);
    void InjectResText(std::string_view plain);
    void InjectPong();
    void InjectChat(const platform::Json& message);
    void Receive(const platform::Json& message);  // injected and delivered (one frame)
    int CountEmits(std::string_view event) const;
    std::vector<platform::Json> Sent() const;
    std::vector<platform::Json> SentWithCode(std::string_view code) const;
    std::vector<std::string> SentCodes() const;
    // A connection accepted by the server: "open" delivered and the identification's frame run. The socket
    // client is made to want one first when nothing asked it to connect yet.
    void Open();

    // Runs from the splash to the link set up (a stored login or "Login" next), with the server answering.
    void StartUpToLink();

    // A "user_data" message as a server sends it after sign-in.
    static platform::Json UserData(std::string_view id = "u-1", std::string_view ult = "guest");
    static platform::Json Config();

private:
    std::unique_ptr<testing_support::TestWorld> world_;
    std::shared_ptr<platform::FakeHttp> http_;
    std::shared_ptr<platform::FakeSocialSdk> sdk_;
    platform::FakeSocketIo* socket_ = nullptr;
    int sessions_ = 0;
};

}  // namespace link_test
