// The game's socket.io v5 client (default namespace) over Engine.IO v4 WebSocket, TLS-verified by certificate and
// host name. Contract: methods on the main thread; one network thread owns the socket and answers the server's
// heartbeat; destruction stops that thread, and no handler runs after it. Misuse (an unnamed event) asserts.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/socketio/SocketIo.h"

namespace platform {

struct SocketIoOptions {
    // CA certificates the server's certificate must verify against; empty uses the system's store.
    std::string caFile;
    // Plain ws:// is refused unless asked for (loopback tests).
    bool allowPlainWebSocket = false;
    // Bound on one attempt, from name resolution to the server accepting the namespace connect.
    std::chrono::milliseconds connectTimeout{10'000};
    // Reconnect delays after a loss: base doubling up to max, each spread by +-jitter (a fraction).
    std::chrono::milliseconds reconnectBaseDelay{1'000};
    std::chrono::milliseconds reconnectMaxDelay{5'000};
    double reconnectJitter = 0.5;
    // Seeds the jitter for repeatable delays in tests; unset draws a seed from the system.
    std::optional<std::uint64_t> jitterSeed;
    // Largest incoming WebSocket message; a larger one ends that connection with an "error" report.
    std::size_t maxFrameBytes = 1'000'000;
};

class SocketIoClient final : public SocketIo {
public:
    explicit SocketIoClient(SocketIoOptions options = {});
    ~SocketIoClient() override;
    SocketIoClient(const SocketIoClient&) = delete;
    SocketIoClient& operator=(const SocketIoClient&) = delete;

    bool SetAddress(std::string_view url) override;
    void SetAddress(std::string host, std::uint16_t port, std::string path = "/socket.io/",
                    bool secure = true) override;
    bool Prepare() override;
    void Connect() override;
    bool Emit(std::string_view event, const nlohmann::ordered_json& payload) override;
    std::string SessionId() const override;
    bool IsConnected() const override;
    void Close() override;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
