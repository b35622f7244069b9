// A scripted socket.io link for tests: records what the game sent and lets the test play the server's part.
// Contract: main thread only; injected events and reports wait for the next Poll() like real arrivals (with the
// same stop after "open"); the connected state changes at injection, as on the network thread. Close reports
// "close" only when the link was connected (a real attempt under way also reports it; tests inject that).
#pragma once

#include <string>
#include <vector>

#include "platform/socketio/SocketIo.h"

namespace platform {

struct FakeSocketEmit {
    std::string event;
    nlohmann::ordered_json payload;
};

class FakeSocketIo final : public SocketIo {
public:
    bool SetAddress(std::string_view url) override;
    void SetAddress(std::string host, std::uint16_t port, std::string path = "/socket.io/",
                    bool secure = true) override;
    bool Prepare() override;
    void Connect() override;
    bool Emit(std::string_view event, const nlohmann::ordered_json& payload) override;
    std::string SessionId() const override { return sid_; }
    bool IsConnected() const override { return connected_; }
    void Close() override;

    // The server's side. An open is accepted only while the game wants a connection (after Connect).
    bool InjectOpen(std::string sid = "fake-session");
    void InjectClose(std::string reason = "connection lost");  // a drop: the link would reconnect by itself
    void InjectError(std::string message = "connection failed");
    void InjectEvent(std::string name, nlohmann::ordered_json payload);

    // What the game did.
    const std::vector<FakeSocketEmit>& emitted() const { return emitted_; }
    int droppedEmits() const { return droppedEmits_; }
    int connectCalls() const { return connectCalls_; }
    int closeCalls() const { return closeCalls_; }
    bool prepared() const { return prepared_; }
    bool wantsConnection() const { return wanted_; }
    const std::string& address() const { return address_; }
    void ClearEmitted() { emitted_.clear(); }

private:
    std::string address_;
    std::string sid_;
    std::vector<FakeSocketEmit> emitted_;
    int droppedEmits_ = 0;
    int connectCalls_ = 0;
    int closeCalls_ = 0;
    bool prepared_ = false;
    bool wanted_ = false;
    bool connected_ = false;
};

}  // namespace platform
