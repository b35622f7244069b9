// One connection attempt of the socket client: TCP, TLS, WebSocket, Engine.IO open, socket.io connect, then
// events both ways until it ends. Contract: created, driven and destroyed on the client's network thread only;
// it reports to its listener at most one end, and nothing at all after Shutdown or Abort.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>

#include "platform/socketio/SocketIoAddress.h"
#include "platform/socketio/SocketIoPacket.h"

namespace platform {

struct SocketIoConnectionSettings {
    SocketIoAddress address;
    std::shared_ptr<boost::asio::ssl::context> tls;  // null for a plain WebSocket
    std::chrono::milliseconds connectTimeout{10'000};
    std::size_t maxFrameBytes = 1'000'000;
};

// How a connection ended: an open session that was lost is closed; an attempt that never opened, or a
// session broken by a protocol violation, failed.
enum class SocketIoConnectionEnd { Closed, Failed };

class SocketIoConnection;

class SocketIoConnectionListener {
public:
    virtual void OnConnectionOpen(SocketIoConnection& connection, const std::string& sid) = 0;
    virtual void OnConnectionEvent(SocketIoConnection& connection, SocketEvent event) = 0;
    virtual void OnConnectionEnd(SocketIoConnection& connection, SocketIoConnectionEnd end,
                                 const std::string& reason) = 0;

protected:
    ~SocketIoConnectionListener() = default;
};

class SocketIoConnection {
public:
    virtual ~SocketIoConnection() = default;

    virtual void Start() = 0;
    // Queues one text frame; only meaningful once open, dropped after the connection ended.
    virtual void Send(std::string frame) = 0;
    // Leaves politely (namespace disconnect, then the WebSocket close handshake); reports nothing more.
    virtual void Shutdown() = 0;
    // Closes the socket at once; reports nothing more.
    virtual void Abort() = 0;
    virtual bool IsOpen() const = 0;
};

std::shared_ptr<SocketIoConnection> MakeSocketIoConnection(boost::asio::io_context& io,
                                                           std::shared_ptr<const SocketIoConnectionSettings> settings,
                                                           SocketIoConnectionListener& listener);

}  // namespace platform
