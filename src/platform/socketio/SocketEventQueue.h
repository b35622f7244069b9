// The hand-over of received socket events from the network thread to the main thread.
// Contract: Push from any thread; Deliver from the main thread only, in arrival order, stopping right after an
// "open" so that the game identifies itself before it handles anything that arrived later.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

struct QueuedSocketEvent {
    std::string name;
    nlohmann::ordered_json payload;
};

class SocketEventQueue {
public:
    void Push(std::string name, nlohmann::ordered_json payload);

    // Hands queued events to `deliver` one at a time (the lock is not held while it runs); returns how many.
    std::size_t Deliver(const std::function<void(const QueuedSocketEvent&)>& deliver);

    std::size_t Size() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::deque<QueuedSocketEvent> events_;
};

}  // namespace platform
