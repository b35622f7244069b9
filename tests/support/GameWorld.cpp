/*
 * Runs the game in a test and keeps each request it sends. Boot starts a scene and points the
 * socket's transport at sent_, and SentWithCode later picks requests from there by their "en".
 * Boot has to come before GoTo and gs(), which need the global state.
 */
#include "support/GameWorld.h"

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "net/HalvexConfig.h"
#include "net/SocketHandler.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/object/Assert.h"
#include "platform/store/Prefs.h"
#include "platform/store/ProtectedStore.h"
#include "platform/time/Time.h"
#include "scenes/GameScenes.h"
#include "support/ProcessState.h"

namespace testing_support {

GameWorld::GameWorld(std::shared_ptr<platform::KeyValueStore> prefs, std::uint64_t seed)
    : random_(std::make_shared<platform::RandomSource>(seed)) {
    // Clears what an earlier test left, before the installs below so that it cannot undo them.
    ResetProcessState();
    if (prefs) platform::Prefs::Install(std::move(prefs));
    platform::Random::Install(random_);
    platform::Audio::SetBackend(nullptr);
    if (auto* audio = platform::RecordingAudioBackend::Installed()) {
        for (const char* clip : {"lobby_music", "match_music", "click", "crowd"}) audio->AddClip(clip, 10.f);
    }
    world_ = std::make_unique<TestWorld>();
    GameScenes::RegisterAll();
}

GameWorld::~GameWorld() {
    // The world goes first, while the process state its objects may use still exists.
    world_.reset();
    platform::Time::SetTimeScale(1.f);
    ResetProcessState();
}

void GameWorld::Boot(std::string_view scene) {
    world_->Boot(scene);
    if (SocketHandler* socket = SocketHandler::Inst) {
        // The transport holds `this`, so it must not be used after this object is gone.
        socket->SetTransport([this](const platform::Json& request) { sent_.push_back(request); });
    }
    world_->Step();
}

bool GameWorld::GoTo(const std::string& scene, double maxSeconds) {
    gs().LoadNextScene(scene);
    // False when the scene is not active within maxSeconds.
    return world_->RunUntil([&] { return world_->activeScene() == scene; }, maxSeconds);
}

GS& GameWorld::gs() const {
    PLATFORM_ASSERT(GS::Inst, "boot a scene with the global state first");
    return *GS::Inst;
}

std::vector<platform::Json> GameWorld::SentWithCode(std::string_view code) const {
    std::vector<platform::Json> found;
    for (const auto& request : sent_) {
        if (request.is_object() && request.contains("en") && request["en"] == code) found.push_back(request);
    }
    return found;
}

}  // namespace testing_support
