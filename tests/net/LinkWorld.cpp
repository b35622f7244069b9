/*
 * Runs the game's network code against fakes for HTTP, the social SDK and the socket, and lets a
 * test play the server. The constructor installs the fakes, Boot loads a scene, and Open completes
 * the connection once the game has made a socket client. From then on the Inject methods deliver
 * server messages, Step lets the game act on them, and Sent decrypts what it emitted in return.
 * The pointer socket_ stays null until the game asks for a transport, and both sides share the key
 * and IV of the envelope fixture.
 */
#include "LinkWorld.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/CricketEventManager.h"
#include "core/NeighbourCalls.h"
#include "lobby/AdMobAdsManager.h"
#include "net/Envelope.h"
#include "net/HalvexConfig.h"
#include "net/NetServices.h"
#include "net/NetworkCheck.h"
#include "net/SocketHandler.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/device/Device.h"
#include "platform/random/Random.h"
#include "platform/store/Prefs.h"
#include "platform/store/ProtectedStore.h"
#include "platform/time/Time.h"
#include "scenes/GameScenes.h"
#include "scenes/NetScenes.h"
#include "support/Paths.h"
#include "support/ProcessState.h"

namespace link_test {
namespace {

using testing_support::ResetProcessState;

}  // namespace

platform::FakeHttpReply Ok(std::string body) {
    platform::FakeHttpReply reply;
    reply.body = std::move(body);
    return reply;
}

// Sets only the status; the body and the transport flag keep their defaults. This is a server that
// answered, unlike Unreachable, where the request itself fails.
platform::FakeHttpReply Status(long status) {
    platform::FakeHttpReply reply;
    reply.status = status;
    return reply;
}

platform::FakeHttpReply Unreachable() {
    platform::FakeHttpReply reply;
    reply.transportFailure = true;
    return reply;
}

// The fixture is read and parsed on the first call, and later calls return the same object. A file
// that cannot be opened raises nothing at the stream: the parse just receives empty text.
const EnvelopeVectors& EnvelopeVectors::Get() {
    static const EnvelopeVectors vectors = [] {
        std::ifstream file(platform_test::FixturesDir() / "envelope.json");
        std::stringstream text;
        text << file.rdbuf();
        const platform::Json json = platform::Json::parse(text.str());
        return EnvelopeVectors{json.at("key").get<std::string>(), json.at("iv").get<std::string>(), json.at("cases"),
                               json.at("invalid")};
    }();
    return vectors;
}

LinkWorld::LinkWorld() : LinkWorld(Options{}) {}

LinkWorld::LinkWorld(Options options) {
    // Must precede the installs below, so that it clears what an earlier test left and not this
    // world's fakes.
    ResetProcessState();
    // A fixed seed makes the random sequence the same in every run.
    platform::Random::Install(std::make_shared<platform::RandomSource>(7));
    platform::Device::Install(std::make_shared<platform::DeviceInfo>(
        platform::DeviceConfig{.platform = options.platform, .version = options.version}));
    platform::Audio::SetBackend(nullptr);
    // Clips are added only if a recording backend is in place; otherwise the pointer is null and
    // the block is skipped.
    if (auto* audio = platform::RecordingAudioBackend::Installed()) {
        for (const char* clip : {"lobby_music", "match_music", "click", "crowd"}) audio->AddClip(clip, 10.f);
    }
    // The fakes are shared: the services use them while the members let a test script replies and
    // read requests afterwards.
    http_ = std::make_shared<platform::FakeHttp>();
    sdk_ = std::make_shared<platform::FakeSocialSdk>();
    NetServices::SetHttp(http_);
    platform::Social::Install(sdk_);
    NetServices::SetAddresses(ServerAddresses{kBase, kBase, kBase});
    NetServices::SetGraphUrl("https://graph.test/");
    // The game owns the client; socket_ only observes it and is usable only while the game keeps
    // it. A later client replaces the pointer, so emits recorded by the earlier one no longer show
    // up in Sent or CountEmits. The lambda captures this, so it must not be called after the world
    // is gone.
    NetServices::SetTransportMaker([this] {
        auto made = std::make_unique<platform::FakeSocketIo>();
        socket_ = made.get();
        return made;
    });
    // The game has to use the same key and IV as InjectResText and Sent, or neither side could
    // open the other's envelopes.
    SocketHandler::ENCKEY = EnvelopeVectors::Get().key;
    SocketHandler::ENCIV = EnvelopeVectors::Get().iv;
    world_ = std::make_unique<testing_support::TestWorld>();
    world_->engine().AddPump(&NetServices::PumpAll);
    GameScenes::RegisterAll();
    NetScenes::RegisterAll();
}

// The world goes first, while the fakes its objects may still use are alive. The time scale is
// process-wide, so it is put back to 1 for the next test.
LinkWorld::~LinkWorld() {
    world_.reset();
    platform::Time::SetTimeScale(1.f);
    ResetProcessState();
}

// Needs a client made by the game. Helpers that must also work before that, such as CountEmits and
// Sent, test socket_ themselves.
platform::FakeSocketIo& LinkWorld::socket() {
    if (socket_ == nullptr) ADD_FAILURE() << "the link made no socket client";
    return *socket_;
}

void LinkWorld::Boot(std::string_view scene) {
    world_->Boot(scene);
    world_->Step();
}

void LinkWorld::SetCheck(bool reachable) {
    if (reachable) {
        http_->SetReply(std::string(kBase) + "check", Ok());
    } else {
        http_->SetReply(std::string(kBase) + "check", Unreachable());
    }
}

// The arguments go in unescaped and the fake looks replies up by URL, so they must be spelled as
// the game sends them: det "x" and version "2" end in "chooseServer?det=x&v=2".
std::string LinkWorld::ChoiceUrl(std::string_view det, std::string_view version) {
    return std::string(kBase) + "chooseServer?det=" + std::string(det) + "&v=" + std::string(version);
}

// Answers only the URL built from ChoiceUrl's default arguments; a world with another platform or
// version needs its own reply set on the fake.
void LinkWorld::SetChoice(const platform::Json& reply) {
    http_->SetReply(ChoiceUrl(), Ok(reply.dump()));
}

void LinkWorld::SetChoiceFailing() {
    http_->SetReply(ChoiceUrl(), Unreachable());
}

// The types are mixed on purpose of the format: "m_mode" is the text "false", while "AFDNV" is a
// real boolean and "port" a number.
platform::Json LinkWorld::Choice(float minimumVersion, bool forced) {
    return platform::Json{{"m_mode", "false"}, {"host", "127.0.0.1"},
                          {"port", 7443},      {"AV", minimumVersion},
                          {"AFDNV", forced},   {"RATEME_ANDROID", "https://store.test/cricket"}};
}

// Compares the whole URL, query included, and adds each result as 0 or 1: two matches among three
// requests give 2.
int LinkWorld::CountRequests(std::string_view url) const {
    int count = 0;
    for (const auto& request : http_->requests()) count += request.url == url;
    return count;
}

void LinkWorld::InjectRes(const platform::Json& message) {
    InjectResText(platform::CompactPrint(message));
}

// Takes raw text, so a test can also seal something that is not valid JSON. The sealed text
// travels in the "data" field of a "res" event.
void LinkWorld::InjectResText(std::string_view plain) {
    const EnvelopeVectors& v = EnvelopeVectors::Get();
    socket().InjectEvent("res", platform::Json{{"data", Envelope::SealText(plain, v.key, v.iv).value()}});
}

void LinkWorld::InjectPong() {
    socket().InjectEvent("pong", platform::Json::object());
}

// Chat goes out as plain JSON, without the envelope that "res" messages need.
void LinkWorld::InjectChat(const platform::Json& message) {
    socket().InjectEvent("chat", platform::Json{{"data", message}});
}

// Injects one message and runs one step. To have several messages waiting for the same step, call
// InjectRes for each and then Step once.
void LinkWorld::Receive(const platform::Json& message) {
    InjectRes(message);
    Step();
}

// Without a client the count is 0, so a test can assert that nothing was sent before the link
// existed.
int LinkWorld::CountEmits(std::string_view event) const {
    int count = 0;
    if (socket_ == nullptr) return 0;
    for (const auto& emit : socket_->emitted()) count += emit.event == event;
    return count;
}

std::vector<platform::Json> LinkWorld::Sent() const {
    std::vector<platform::Json> requests;
    if (socket_ == nullptr) return requests;
    const EnvelopeVectors& v = EnvelopeVectors::Get();
    for (const auto& emit : socket_->emitted()) {
        if (emit.event != "req") continue;
        // A payload that does not open is left out, so the result can be shorter than
        // CountEmits("req"). The order of sending is kept.
        if (std::optional<platform::Json> opened = Envelope::Open(emit.payload, v.key, v.iv)) {
            requests.push_back(std::move(*opened));
        }
    }
    return requests;
}

std::vector<platform::Json> LinkWorld::SentWithCode(std::string_view code) const {
    std::vector<platform::Json> found;
    for (const platform::Json& request : Sent()) {
        // A request without "en" reads as an empty string, so it matches only an empty code.
        if (request.value("en", "") == code) found.push_back(request);
    }
    return found;
}

std::vector<std::string> LinkWorld::SentCodes() const {
    std::vector<std::string> codes;
    for (const platform::Json& request : Sent()) codes.push_back(request.value("en", ""));
    return codes;
}

// Works both after the start-up and without it: the address and the connect request are filled in
// only where missing. The address must be set before Connect.
void LinkWorld::Open() {
    // Tests that skip the start-up have no address from the server choice: any will do for the fake.
    if (socket().address().empty()) socket().SetAddress("wss://127.0.0.1:7443/socket.io/?EIO=4&transport=websocket");
    if (!socket().wantsConnection()) socket().Connect();
    // The counter grows with each call, so a reconnect gets a session id different from the one
    // before.
    EXPECT_TRUE(socket().InjectOpen("fake-session-" + std::to_string(++sessions_))) << "the socket was already open";
    Step();
}

// Both replies are set before Boot, because its first step may already send the requests. It ends
// when the client has an address, with the connection still to be completed by Open. A failed
// ASSERT leaves only this method, and the calling test runs on.
void LinkWorld::StartUpToLink() {
    SetCheck(true);
    SetChoice(Choice());
    Boot("Splash");
    ASSERT_TRUE(RunUntil([this] { return socket_ != nullptr && !socket_->address().empty(); }, 10.0))
        << "the start-up never set up the link";
}

// Amounts such as "coins" and "run" are strings, while "ht" and "rateus" are numbers, so the
// reader has to cope with both. The token follows the id: "u1" gives "session-u1".
platform::Json LinkWorld::UserData(std::string_view id, std::string_view ult) {
    return platform::Json{{"en", "user_data"},
                          {"data",
                           {{"tok", "session-" + std::string(id)},
                            {"ult", ult},
                            {"id", id},
                            {"un", "Asha"},
                            {"pp", "images/user_avatar/3.png"},
                            {"coins", "1500"},
                            {"run", "120"},
                            {"noticount", "2"},
                            {"inboxcount", "4"},
                            {"ht", 1},
                            {"rfl", "https://share.test/r/1"},
                            {"friend", "7"},
                            {"rateus", 0},
                            {"feedback", false},
                            {"rejoin", false},
                            {"fblike", "true"},
                            {"pdc", {"#ff0000", "2", "#00ff00", "#0000ff", "#ffe0bd"}},
                            {"pushflag", true}}}};
}

platform::Json LinkWorld::Config() {
    platform::Json rows = platform::Json::array();
    platform::Json bowl = platform::Json::array();
    // Only the first column varies by row: for i = 2 the rows are 20, 10, 20, 30, 40, 50, 60 and
    // 2, 20, 0. A test can therefore tell from a value which row was picked.
    for (int i = 0; i < 5; ++i) {
        rows.push_back({10 * i, 10, 20, 30, 40, 50, 60});
        bowl.push_back({i, 20, 0});
    }
    return platform::Json{{"en", "config"},
                          {"data",
                           {{"rdc", {{"#111111", "1", "#222222", "#333333", "#444444"}}},
                            {"S3_URL", "https://store.test/"},
                            {"COINS_COLLECT_TIMER", 60},
                            {"COINS_COLLECT_COUNT", 5},
                            {"SHARE_COINS_BONUS", 100},
                            {"TIME_INTERVAL_COINS", 10},
                            {"SIX_PROB", 30},
                            {"FBLIKE", "https://social.test/cricket"},
                            {"FBShareBanner", "https://social.test/banner.png"},
                            {"MOREAPP_IOS", "https://more.test/ios"},
                            {"MOREAPP_ANDROID", "https://more.test/android"},
                            {"SD_ARRAY", rows},
                            {"BD_ARRAY", bowl},
                            {"ADD_FLAG", true},
                            {"ADD_POSSIBILITY", 3}}}};
}

}  // namespace link_test
