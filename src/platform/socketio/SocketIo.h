// What the game needs of a socket.io link: address, prepare, connect, emit, handlers per event name, session id,
// close. Contract: main thread only; events and the "open" / "error" / "close" reports reach handlers only inside
// Poll(), in arrival order, stopping right after an "open". Implemented by SocketIoClient and FakeSocketIo.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/socketio/SocketEventQueue.h"

namespace platform {

class SocketIo {
public:
    using Handler = std::function<void(const nlohmann::ordered_json& payload)>;

    virtual ~SocketIo() = default;

    // "wss://host:port/socket.io/?EIO=4&transport=websocket"; missing EIO/transport parameters are added.
    // Takes effect at the next connection started from a stopped link. False (and a log line) when malformed.
    virtual bool SetAddress(std::string_view url) = 0;
    virtual void SetAddress(std::string host, std::uint16_t port, std::string path = "/socket.io/",
                            bool secure = true) = 0;

    // Checks the address and loads the CA file without connecting; Connect prepares on its own if needed.
    virtual bool Prepare() = 0;

    // Starts connecting and keeps the link up, reconnecting with back-off after every loss, until Close.
    // Harmless while connecting or connected; while waiting to reconnect it tries at once.
    virtual void Connect() = 0;

    // Sends one event to an accepted connection. While disconnected the event is dropped, not queued.
    virtual bool Emit(std::string_view event, const nlohmann::ordered_json& payload) = 0;

    // The socket.io session id of the accepted connection; empty while disconnected.
    virtual std::string SessionId() const = 0;
    virtual bool IsConnected() const = 0;

    // Clears the session id and the connected flag, closes the connection (reporting "close" when one was up
    // or under way) and stops reconnecting until the next Connect.
    virtual void Close() = 0;

    // One handler per event name, replaced by a later On. Server events and the reports "open" (payload
    // {"sid"}), "error" ({"message"}) and "close" ({"reason"}) share the table; servers cannot send those three.
    void On(std::string event, Handler handler);
    void Off(const std::string& event);

    // Delivers queued events to their handlers; stops right after an "open" so that the game identifies
    // itself before it reads anything that came later. A handler that throws ends with a log line.
    void Poll();

protected:
    // Where implementations put what they receive (any thread).
    SocketEventQueue& events() { return events_; }

private:
    std::unordered_map<std::string, Handler> handlers_;
    SocketEventQueue events_;
};

}  // namespace platform
