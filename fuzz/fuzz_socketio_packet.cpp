// The socket.io and Engine.IO decoders of the socket client: any frame is read or refused with a reason, and an
// event read from it has a name.
#include <string>

#include "FuzzInput.h"
#include "platform/socketio/SocketIoPacket.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    std::string reason;
    if (!platform::DecodeEngineOpen(text, &reason)) fuzz::Require(!reason.empty(), "a refused open says why");
    reason.clear();
    const auto packet = platform::DecodeSocketPacket(text, 1u << 16, &reason);
    if (!packet) {
        fuzz::Require(!reason.empty(), "a refused packet says why");
        return 0;
    }
    reason.clear();
    const auto event = platform::EventFromPacket(*packet, &reason);
    if (event) {
        fuzz::Require(!event->name.empty(), "an event has a name");
    } else {
        fuzz::Require(!reason.empty(), "a refused event says why");
    }
    return 0;
}
