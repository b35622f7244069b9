// Scenes: builder functions registered by name, loaded one at a time.
// Contract: LoadScene(name) replaces the scene at the end of this frame: the objects not kept across
// scenes are destroyed (OnDisable, OnDestroy), the builder makes the new objects inside a CreationBatch,
// the active scene name switches, then Awake/OnEnable of the new objects run; Start runs before their
// first Update. LoadSceneAsync does the same at the end of a later frame (SetAsyncLoadFrames, default 1
// frame after the one it was asked in); until then the old scene stays active. Objects kept across
// scenes (DontDestroyOnLoad) survive with their routines and delayed calls. An unknown name is logged
// and changes nothing. The registry is process-wide; loads belong to the running Engine. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using SceneBuilder = std::function<void()>;

namespace detail {
struct SceneLoadState;
}

// The progress of one asynchronous load.
class SceneLoad {
public:
    SceneLoad() = default;
    explicit SceneLoad(std::shared_ptr<detail::SceneLoadState> state) : state_(std::move(state)) {}
    // True once the new scene's objects exist and its name is active (or the load was refused).
    bool isDone() const;
    const std::string& sceneName() const;

private:
    std::shared_ptr<detail::SceneLoadState> state_;
};

class SceneManager {
public:
    static void Register(std::string name, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);

    static void LoadScene(std::string_view name);
    static SceneLoad LoadSceneAsync(std::string_view name);

    // "" before the first scene.
    static const std::string& ActiveSceneName();
    // Every scene that became active, in order (for tests and diagnostics).
    static const std::vector<std::string>& History();
    // How many frames after the asking frame an asynchronous load completes (at least 1).
    static void SetAsyncLoadFrames(int frames);
};

}  // namespace platform
