/*
 * Packs a code and its data into one JSON object and hands it to the published socket handler,
 * which seals and sends it.
 */
#include "net/Request.h"

#include <string>

#include "net/SocketHandler.h"
#include "platform/json/Fields.h"
#include "platform/log/Log.h"

platform::Json MakeRequest(std::string_view code, platform::Json data) {
    platform::Json request = platform::Json::object();
    request["en"] = std::string(code);
    request["data"] = std::move(data);
    return request;
}

void SendBuiltRequest(const platform::Json& request) {
    if (SocketHandler* socket = SocketHandler::Inst) {
        socket->SendData(request);
        return;
    }
    // A prebuilt request may lack "en" and is then logged as "?"; its data stays out of the log.
    const std::string code = platform::Has(request, "en") ? platform::TextOf(request["en"]) : std::string("?");
    platform::LogWarning("link", "no socket handler; request " + code + " dropped");
}

void SendRequest(std::string_view code, platform::Json data) {
    SendBuiltRequest(MakeRequest(code, std::move(data)));
}
