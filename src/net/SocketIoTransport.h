// The link's socket client on the desktop: the platform's socket.io client with TLS verified against the
// configured CA file.
#pragma once

#include "net/SocketTransport.h"
#include "platform/socketio/SocketIoClient.h"

// Adapts platform::SocketIoClient to the SocketTransport interface, so the link can run on the
// real client or a scripted one without knowing which. Every call is forwarded unchanged, and
// results come straight back from the client; no state is kept beside it.
class SocketIoTransport final : public SocketTransport {
public:
    explicit SocketIoTransport(platform::SocketIoOptions options) : client_(std::move(options)) {}

    bool SetAddress(std::string_view url) override { return client_.SetAddress(url); }
    bool Prepare() override { return client_.Prepare(); }
    void Connect() override { client_.Connect(); }
    bool Emit(std::string_view event, const platform::Json& payload) override { return client_.Emit(event, payload); }
    void On(std::string event, Handler handler) override { client_.On(std::move(event), std::move(handler)); }
    void Off(const std::string& event) override { client_.Off(event); }
    std::string SessionId() const override { return client_.SessionId(); }
    void Close() override { client_.Close(); }
    void Poll() override { client_.Poll(); }

private:
    // Held by value, so the client is built from the options and destroyed together with this
    // object.
    platform::SocketIoClient client_;
};
