#include "platform/socketio/SocketEventQueue.h"

namespace platform {

void SocketEventQueue::Push(std::string name, nlohmann::ordered_json payload) {
    std::lock_guard lock(mutex_);
    events_.push_back({std::move(name), std::move(payload)});
}

std::size_t SocketEventQueue::Deliver(const std::function<void(const QueuedSocketEvent&)>& deliver) {
    std::size_t delivered = 0;
    const std::size_t available = Size();
    // Only what was queued when the frame's delivery began: later arrivals wait for the next frame, so a
    // flood from the network cannot hold the main thread here.
    while (delivered < available) {
        QueuedSocketEvent event;
        {
            std::lock_guard lock(mutex_);
            if (events_.empty()) break;
            event = std::move(events_.front());
            events_.pop_front();
        }
        ++delivered;
        deliver(event);
        if (event.name == "open") break;
    }
    return delivered;
}

std::size_t SocketEventQueue::Size() const {
    std::lock_guard lock(mutex_);
    return events_.size();
}

void SocketEventQueue::Clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

}  // namespace platform
