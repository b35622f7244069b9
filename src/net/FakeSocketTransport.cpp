/*
 * Stands in for a socket by keeping a queue of incoming events and a record of outgoing ones.
 * Injections and Close change the connection state at once but only queue their event; the
 * handlers hear of it when Poll runs. Emit checks that state and appends to the record, which
 * Requests later decrypts with the key from SetEnvelopeKey. That key must therefore be set before
 * a "res" is injected or a "req" is read back.
 */
#include "net/FakeSocketTransport.h"

#include <cassert>
#include <utility>

#include "net/Envelope.h"

void FakeSocketTransport::SetEnvelopeKey(std::string key, std::string iv) {
    key_ = std::move(key);
    iv_ = std::move(iv);
}

void FakeSocketTransport::InjectOpen() {
    connected_ = true;
    connecting_ = false;
    // Numbered from 1, so a reconnect gets a different id: "fake-session-1", then
    // "fake-session-2".
    sid_ = "fake-session-" + std::to_string(++sessions_);
    queue_.push_back({"open", platform::Json{{"sid", sid_}}});
}

void FakeSocketTransport::InjectClose(std::string reason) {
    connected_ = false;
    sid_.clear();
    queue_.push_back({"close", platform::Json{{"reason", std::move(reason)}}});
}

void FakeSocketTransport::InjectError(std::string message) {
    connected_ = false;
    sid_.clear();
    queue_.push_back({"error", platform::Json{{"message", std::move(message)}}});
}

void FakeSocketTransport::InjectRes(const platform::Json& message) {
    // AES-256 takes a 32-byte key, and CBC an IV of one 16-byte block.
    assert(key_.size() == 32 && iv_.size() == 16 && "give the fake the envelope key before injecting res");
    const std::optional<std::string> sealed = Envelope::SealText(platform::CompactPrint(message), key_, iv_);
    assert(sealed && "the fake could not seal the message");
    queue_.push_back({"res", platform::Json{{"data", *sealed}}});
}

void FakeSocketTransport::InjectRaw(std::string event, platform::Json payload) {
    queue_.push_back({std::move(event), std::move(payload)});
}

void FakeSocketTransport::InjectPong() { queue_.push_back({"pong", platform::Json::object()}); }

void FakeSocketTransport::InjectChat(const platform::Json& message) {
    // Unlike "res", the message goes in as plain JSON without being sealed.
    queue_.push_back({"chat", platform::Json{{"data", message}}});
}

std::vector<platform::Json> FakeSocketTransport::Requests() const {
    std::vector<platform::Json> requests;
    for (const Emitted& emit : emitted_) {
        if (emit.event != "req") continue;
        // A "req" that does not open with the current key is left out, so this list can be shorter
        // than CountEmits("req").
        if (std::optional<platform::Json> opened = Envelope::Open(emit.payload, key_, iv_)) {
            requests.push_back(std::move(*opened));
        }
    }
    return requests;
}

std::vector<std::string> FakeSocketTransport::RequestCodes() const {
    std::vector<std::string> codes;
    for (const platform::Json& request : Requests()) {
        // A request without a code still adds an empty string, which keeps the indexes in step
        // with Requests().
        codes.push_back(request.contains("en") ? platform::TextOf(request["en"]) : std::string());
    }
    return codes;
}

int FakeSocketTransport::CountEmits(std::string_view event) const {
    int count = 0;
    for (const Emitted& emit : emitted_) count += emit.event == event;
    return count;
}

bool FakeSocketTransport::SetAddress(std::string_view url) {
    // Searching from position 0 only tests the prefix. A refused url leaves the earlier address in
    // place.
    if (url.rfind("wss://", 0) != 0 && url.rfind("ws://", 0) != 0) return false;
    address = std::string(url);
    return true;
}

void FakeSocketTransport::Connect() {
    // Counted before the check, so calls made while already connected show up too.
    ++connectCalls;
    if (connected_ || connecting_) return;
    connecting_ = true;
    if (autoOpen) InjectOpen();
}

bool FakeSocketTransport::Emit(std::string_view event, const platform::Json& payload) {
    if (!connected_) {
        ++droppedEmits;
        return false;
    }
    emitted_.push_back({std::string(event), payload});
    return true;
}

void FakeSocketTransport::Close() {
    ++closeCalls;
    // Read before the flags are cleared; a second Close in a row finds both false and queues
    // nothing.
    const bool wasUp = connected_ || connecting_;
    connected_ = false;
    connecting_ = false;
    sid_.clear();
    if (wasUp) queue_.push_back({"close", platform::Json{{"reason", "io client disconnect"}}});
}

void FakeSocketTransport::Poll() {
    while (!queue_.empty()) {
        // Taken off the queue before the call, so a handler can queue further events without
        // disturbing this one.
        Queued event = std::move(queue_.front());
        queue_.pop_front();
        if (auto handler = handlers_.find(event.event); handler != handlers_.end()) {
            // A copy: the handler may replace or remove itself.
            Handler call = handler->second;
            call(event.payload);
        }
        // With "open", "res" and "pong" queued, the first Poll delivers "open" and the next one
        // the other two.
        if (event.event == "open") break;
    }
}
