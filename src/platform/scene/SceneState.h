// The scene side of the world: the active scene, its history and the loads waiting for their frame.
// Internal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::detail {

struct SceneLoadState {
    std::string name;
    bool done = false;
};

struct SceneState {
    struct Request {
        std::shared_ptr<SceneLoadState> load;
        std::int64_t readyFrame;
    };
    std::string active;
    std::vector<std::string> history;
    std::vector<Request> requests;
    int asyncFrames = 1;
};

}  // namespace platform::detail
