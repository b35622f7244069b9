#include "net/SocketHandler.h"

#include "platform/json/Fields.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

void SocketHandler::Awake() { platform::DontDestroyOnLoad(gameObject()); }

void SocketHandler::SendData(const platform::Json& obj) {
    if (!transport_) {
        const std::string code = platform::Has(obj, "en") ? platform::TextOf(obj["en"]) : std::string("?");
        platform::LogWarning("SocketHandler", "no link to the server yet; request " + code + " dropped");
        return;
    }
    transport_(obj);
}
