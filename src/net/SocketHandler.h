// The client's one way out to the game server: every request leaves through SendData.
// Contract: main thread. Published in SocketHandler::Inst and kept across scene loads. Until the encrypted link
// is in place, SendData hands the request object to the installed transport (a test's recorder, or nothing);
// without one the request is dropped with a log line naming only its code. Nothing is queued or repeated.
#pragma once

#include <functional>

#include "platform/json/Json.h"
#include "platform/object/Published.h"

class SocketHandler : public platform::Published<SocketHandler> {
public:
    using Transport = std::function<void(const platform::Json& request)>;

    void Awake() override;

    // Sends one request {"en": code, "data": {...}}.
    void SendData(const platform::Json& obj);

    // Where requests go until the link exists; empty drops them.
    void SetTransport(Transport transport) { transport_ = std::move(transport); }

private:
    Transport transport_;
};
