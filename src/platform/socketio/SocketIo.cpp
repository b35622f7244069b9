/*
 * Keeps a table of handlers by event name and, in Poll, matches queued events against it, so
 * handlers run on the thread that calls Poll.
 */
#include "platform/socketio/SocketIo.h"

#include "platform/log/Log.h"

namespace platform {

void SocketIo::On(std::string event, Handler handler) {
    handlers_[std::move(event)] = std::move(handler);
}

void SocketIo::Off(const std::string& event) {
    handlers_.erase(event);
}

void SocketIo::Poll() {
    events_.Deliver([this](const QueuedSocketEvent& event) {
        const auto it = handlers_.find(event.name);
        // An event without a handler is already off the queue here, so a later On does not receive
        // it.
        if (it == handlers_.end()) return;
        // A copy: the handler may replace or remove itself.
        const Handler handler = it->second;
        try {
            handler(event.payload);
        } catch (const std::exception& error) {
            LogError("socketio", "the handler of \"" + event.name + "\" failed: " + error.what());
        }
    });
}

}  // namespace platform
