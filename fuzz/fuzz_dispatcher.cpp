// The dispatcher of server messages (SocketEventReceiver) in every scene: a headless game on an empty scripted
// server takes arbitrary decoded messages the way the link hands them over (SocketHandler::OnSocketResponse)
// while one of the six scenes is active, and runs a few frames after each. Nothing it receives may crash it.
// Input: one byte for the scene, one for the code (an index into the dispatcher's table, or the message's own
// "en" when past its end), then the JSON text of the message (an object with "en") or of its "data".
#include <array>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "net/NetServices.h"
#include "net/SocketEventReceiver.h"
#include "net/SocketHandler.h"
#include "platform/app/Engine.h"
#include "platform/device/Device.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "platform/store/ProtectedStore.h"
#include "scenes/GameScenes.h"
#include "scenes/NetScenes.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr std::array<std::string_view, 6> kScenes{GameScenes::kSplash, GameScenes::kLoading, GameScenes::kLogin,
                                                  GameScenes::kMenu,   GameScenes::kWait,    GameScenes::kCricket};

// One game for the whole run: building the world for each input would leave little time for the messages.
platform::Engine& Game() {
    static platform::Engine* engine = [] {
        platform::SetVerboseLogging(false);
        platform::Prefs::Install(platform::KeyValueStore::InMemory());
        platform::ProtectedStore::Install(platform::KeyValueStore::InMemory());
        platform::Random::Install(std::make_shared<platform::RandomSource>(7));
        platform::Device::Install(
            std::make_shared<platform::DeviceInfo>(platform::DeviceConfig{.platform = "android", .version = "1.7"}));
        auto* made = new platform::Engine(platform::ClockKind::Simulated);
        made->AddPump(&NetServices::PumpAll);
        GameScenes::RegisterAll();
        NetScenes::RegisterAll();
        made->Boot(GameScenes::kSplash);
        made->Step(kFrame);
        return made;
    }();
    return *engine;
}

void EnterScene(platform::Engine& engine, std::string_view scene) {
    if (platform::SceneManager::ActiveSceneName() == scene) return;
    platform::SceneManager::LoadScene(scene);
    for (int frame = 0; frame < 3 && platform::SceneManager::ActiveSceneName() != scene; ++frame) engine.Step(kFrame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    platform::Engine& engine = Game();
    EnterScene(engine, kScenes[data[0] % kScenes.size()]);

    const platform::ParsedJson parsed = platform::ParseNetworkJson(fuzz::AsText(data + 2, size - 2));
    if (!parsed) return 0;
    const auto table = SocketEventReceiver::Table();
    platform::Json message;
    if (data[1] < table.size()) {
        message = platform::Json::object();
        message["en"] = std::string(table[data[1]].code);
        message["data"] = *parsed.value;
    } else {
        // The link hands over objects only.
        if (!parsed.value->is_object()) return 0;
        message = *parsed.value;
    }
    SocketHandler::OnSocketResponse.Raise(message);
    engine.Step(kFrame);
    engine.Step(kFrame);
    return 0;
}
