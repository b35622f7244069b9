/*
 * Plays a socket.io link without a network. SetAddress and Prepare ready it, Connect records that
 * a connection is wanted, and InjectOpen brings the link up. The flags prepared_, wanted_ and
 * connected_ carry the state between game calls and injections, which queue their reports through
 * events(). Emit records payloads only while connected_ is set.
 */
#include "platform/socketio/FakeSocketIo.h"

#include "platform/object/Assert.h"
#include "platform/socketio/SocketIoAddress.h"

namespace platform {

bool FakeSocketIo::SetAddress(std::string_view url) {
    std::string reason;
    // A refused url leaves the earlier address and prepared_ as they were.
    if (!SocketIoAddress::Parse(url, &reason)) return false;
    address_ = std::string(url);
    prepared_ = false;
    return true;
}

void FakeSocketIo::SetAddress(std::string host, std::uint16_t port, std::string path, bool secure) {
    const SocketIoAddress address = SocketIoAddress::FromParts(std::move(host), port, std::move(path), secure);
    address_ = (secure ? "wss://" : "ws://") + address.HostHeader() + address.target;
    prepared_ = false;
}

bool FakeSocketIo::Prepare() {
    prepared_ = !address_.empty();
    return prepared_;
}

void FakeSocketIo::Connect() {
    ++connectCalls_;
    // Makes up for a skipped Prepare, which fails only when no address is set; wanted_ is then
    // left unchanged.
    if (!prepared_ && !Prepare()) {
        events().Push("error", {{"message", "the client is not prepared: bad address or CA file"}});
        return;
    }
    wanted_ = true;
}

bool FakeSocketIo::Emit(std::string_view event, const nlohmann::ordered_json& payload) {
    PLATFORM_ASSERT(!event.empty(), "socket events need a name");
    if (!connected_) {
        ++droppedEmits_;
        return false;
    }
    emitted_.push_back({std::string(event), payload});
    return true;
}

void FakeSocketIo::Close() {
    ++closeCalls_;
    if (!wanted_) return;
    wanted_ = false;
    // Saved before the reset, since "close" is reported only if the link was up. After
    // InjectClose, wanted_ is still set but Close reports nothing.
    const bool wasUp = connected_;
    connected_ = false;
    sid_.clear();
    if (wasUp) events().Push("close", {{"reason", "closed by the client"}});
}

bool FakeSocketIo::InjectOpen(std::string sid) {
    // InjectClose and InjectError keep wanted_, so a reopen after a drop succeeds; after Close it
    // takes a new Connect.
    if (!wanted_ || connected_) return false;
    connected_ = true;
    // Copied first, because sid is moved from on the next line.
    sid_ = sid;
    events().Push("open", {{"sid", std::move(sid)}});
    return true;
}

void FakeSocketIo::InjectClose(std::string reason) {
    connected_ = false;
    sid_.clear();
    events().Push("close", {{"reason", std::move(reason)}});
}

void FakeSocketIo::InjectError(std::string message) {
    connected_ = false;
    sid_.clear();
    events().Push("error", {{"message", std::move(message)}});
}

void FakeSocketIo::InjectEvent(std::string name, nlohmann::ordered_json payload) {
    // No state is checked: the event is queued even when the link is down.
    events().Push(std::move(name), std::move(payload));
}

}  // namespace platform
