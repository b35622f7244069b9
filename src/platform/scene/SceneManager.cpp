/*
 * Turns scene loads asked for by name into requests queued on the running world, each stamped with
 * the frame from which it is ready. The builders sit in a process-wide table, while the requests,
 * active name and history belong to the world, so the readers fall back to empty values when there
 * is no world. No builder runs here: a SceneLoad shares its state with the queued request and
 * learns of completion through it.
 */
#include "platform/scene/SceneManager.h"

#include <map>

#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/scene/SceneRegistry.h"

namespace platform {
namespace {

std::map<std::string, SceneBuilder, std::less<>>& Table() {
    // Allocated once and never freed, so registration works during static initialization and the
    // table outlasts other statics.
    static auto* table = new std::map<std::string, SceneBuilder, std::less<>>();
    return *table;
}

const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

std::shared_ptr<detail::SceneLoadState> Request(std::string_view name, int framesLater) {
    auto load = std::make_shared<detail::SceneLoadState>();
    load->name = std::string(name);
    // A refused load is marked done without being queued, so a caller waiting on isDone is not
    // left waiting.
    if (!SceneManager::IsRegistered(name)) {
        LogError("scene", "no scene is registered as \"" + load->name + "\"; staying where we are");
        load->done = true;
        return load;
    }
    detail::World& world = detail::World::Require("loading a scene needs a running Engine");
    // The frame a request belongs to: this one inside a frame, else the next one.
    const std::int64_t askingFrame = world.time.frameCount + (world.inFrame ? 0 : 1);
    // Asked inside frame 10, an offset of 0 gives 10 and an offset of 1 gives 11; asked after
    // frame 10 has ended, they give 11 and 12.
    world.scenes.requests.push_back({load, askingFrame + framesLater});
    return load;
}

}  // namespace

namespace detail {
const SceneBuilder* FindSceneBuilder(std::string_view name) {
    const auto found = Table().find(name);
    return found != Table().end() ? &found->second : nullptr;
}
}  // namespace detail

bool SceneLoad::isDone() const {
    return state_ == nullptr || state_->done;
}
const std::string& SceneLoad::sceneName() const {
    return state_ != nullptr ? state_->name : EmptyName();
}

void SceneManager::Register(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder in place.
    Table()[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return Table().find(name) != Table().end();
}

void SceneManager::LoadScene(std::string_view name) {
    Request(name, 0);
}

SceneLoad SceneManager::LoadSceneAsync(std::string_view name) {
    const detail::World* world = detail::World::Current();
    return SceneLoad(Request(name, world != nullptr ? world->scenes.asyncFrames : 1));
}

const std::string& SceneManager::ActiveSceneName() {
    const detail::World* world = detail::World::Current();
    return world != nullptr ? world->scenes.active : EmptyName();
}

const std::vector<std::string>& SceneManager::History() {
    static const std::vector<std::string> none;
    const detail::World* world = detail::World::Current();
    return world != nullptr ? world->scenes.history : none;
}

void SceneManager::SetAsyncLoadFrames(int frames) {
    detail::World::Require("SetAsyncLoadFrames needs a running Engine").scenes.asyncFrames = frames < 1 ? 1 : frames;
}

}  // namespace platform
