// A scripted socket client for tests: it records every emit (decrypting "req" with the envelope key it is given),
// and tests inject "open", "close", "error", "res" (encrypted here), "pong" and "chat" into its queue.
// Contract: main thread; like the real client, Poll delivers queued events in order and stops right after an
// "open", emits while disconnected are dropped, and Close reports "close" only when a connection was up or under
// way. It never connects on its own unless autoOpen is set (then every Connect opens at the next Poll).
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/SocketTransport.h"

class FakeSocketTransport final : public SocketTransport {
public:
    struct Emitted {
        std::string event;
        platform::Json payload;
    };

    // Set by tests: the envelope key and IV used to read "req" and to seal injected "res".
    void SetEnvelopeKey(std::string key, std::string iv);
    bool autoOpen = false;

    // Injections (delivered at the next Poll).
    void InjectOpen();
    void InjectClose(std::string reason = "transport close");
    void InjectError(std::string message = "transport error");
    // A "res" whose plain text is `message` printed compactly.
    void InjectRes(const platform::Json& message);
    // Any event with any payload, as it would come off the wire (malformed "res", unknown events).
    void InjectRaw(std::string event, platform::Json payload);
    void InjectPong();
    void InjectChat(const platform::Json& message);

    // Record.
    const std::vector<Emitted>& emitted() const { return emitted_; }
    // The decrypted request objects of every "req" sent, in order.
    std::vector<platform::Json> Requests() const;
    // The codes ("en") of those requests.
    std::vector<std::string> RequestCodes() const;
    int CountEmits(std::string_view event) const;
    void ClearEmitted() { emitted_.clear(); }
    int connectCalls = 0;
    int closeCalls = 0;
    int droppedEmits = 0;
    std::string address;
    bool HasHandler(const std::string& event) const { return handlers_.count(event) > 0; }
    std::size_t handlerCount() const { return handlers_.size(); }
    bool connected() const { return connected_; }
    std::size_t queued() const { return queue_.size(); }

    bool SetAddress(std::string_view url) override;
    bool Prepare() override { return !address.empty(); }
    void Connect() override;
    bool Emit(std::string_view event, const platform::Json& payload) override;
    void On(std::string event, Handler handler) override { handlers_[std::move(event)] = std::move(handler); }
    void Off(const std::string& event) override { handlers_.erase(event); }
    std::string SessionId() const override { return sid_; }
    void Close() override;
    void Poll() override;

private:
    struct Queued {
        std::string event;
        platform::Json payload;
    };

    std::string key_;
    std::string iv_;
    std::map<std::string, Handler> handlers_;
    std::deque<Queued> queue_;
    std::vector<Emitted> emitted_;
    std::string sid_;
    bool connected_ = false;
    bool connecting_ = false;
    int sessions_ = 0;
};
