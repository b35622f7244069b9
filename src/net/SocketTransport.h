// The socket.io client as the link uses it: an address, prepare, connect, named events both ways, handlers per
// event name (the reports "open", "error" and "close" included), the session id and a stop.
// Contract: main thread; handlers run only inside Poll(), in arrival order, and a Poll stops right after an
// "open" so that the link identifies itself before it reads anything that came later. Emits while disconnected
// are dropped. SocketIoTransport is the real client; FakeSocketTransport scripts one for tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

class SocketTransport {
public:
    using Handler = std::function<void(const platform::Json& payload)>;

    virtual ~SocketTransport() = default;

    // False (with a log line) when the address is malformed.
    virtual bool SetAddress(std::string_view url) = 0;
    virtual bool Prepare() = 0;
    // Starts connecting and keeps the connection up by itself until Close; harmless while connecting.
    virtual void Connect() = 0;
    virtual bool Emit(std::string_view event, const platform::Json& payload) = 0;
    virtual void On(std::string event, Handler handler) = 0;
    virtual void Off(const std::string& event) = 0;
    // Empty while disconnected.
    virtual std::string SessionId() const = 0;
    // Clears the session and stops reconnecting; reports "close" when a connection was up or under way.
    virtual void Close() = 0;
    virtual void Poll() = 0;
};
