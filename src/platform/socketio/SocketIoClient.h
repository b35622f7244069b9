// socket.io v5 client (default namespace) over Engine.IO v4 WebSocket, TLS-verified by certificate and host name.
// Contract: every method is for the main thread; one network thread owns the socket, and received events and the
// "open" / "error" / "close" reports reach handlers only inside Poll(), in arrival order, never after destruction.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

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

class SocketIoClient {
public:
    using Handler = std::function<void(const nlohmann::ordered_json& payload)>;

    explicit SocketIoClient(SocketIoOptions options = {});
    ~SocketIoClient();
    SocketIoClient(const SocketIoClient&) = delete;
    SocketIoClient& operator=(const SocketIoClient&) = delete;

    // "wss://host:port/socket.io/?EIO=4&transport=websocket"; missing EIO/transport parameters are added.
    // Takes effect at the next connection started from a stopped client. False (and a log line) when malformed.
    bool SetAddress(std::string_view url);
    void SetAddress(std::string host, std::uint16_t port, std::string path = "/socket.io/", bool secure = true);

    // Checks the address and loads the CA file without connecting; Connect prepares on its own if needed.
    bool Prepare();

    // Starts connecting and keeps the link up, reconnecting with back-off after every loss, until Close.
    // Harmless while connecting or connected; while waiting to reconnect it tries at once.
    void Connect();

    // Sends one event to an accepted connection. While disconnected the event is dropped, not queued.
    bool Emit(std::string_view event, const nlohmann::ordered_json& payload);

    // One handler per event name, replaced by a later On. Server events and the reports "open" (payload
    // {"sid"}), "error" ({"message"}) and "close" ({"reason"}) share the table; servers cannot send those three.
    void On(std::string event, Handler handler);
    void Off(const std::string& event);

    // The socket.io session id of the accepted connection; empty while disconnected.
    std::string SessionId() const;
    bool IsConnected() const;

    // Clears the session id and the connected flag, closes the connection (reporting "close" when one was up
    // or under way) and stops reconnecting until the next Connect.
    void Close();

    // Delivers queued events to their handlers; stops right after an "open" so that the game identifies
    // itself before it reads anything that came later.
    void Poll();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
