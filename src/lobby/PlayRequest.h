// A friend's play request as the server sends it ("data" with the mode, the overs, the bet and the sender in
// "comp"), read into the request the lobby keeps. The other player's name is not read from it: the caller
// keeps the one it had.
// Contract: any input; a missing or mistyped field reads as empty text.
#pragma once

#include <string>

#include "core/HTHRequestInfo.h"
#include "platform/json/Fields.h"

namespace PlayRequest {

inline Halvex::Cricket::Engine::HTHRequestInfo Read(const platform::Json& data, std::string keptName) {
    const platform::Json& comp = platform::ReadObject(data, "comp");
    Halvex::Cricket::Engine::HTHRequestInfo request;
    request.gt = platform::ReadText(data, "gt");
    request.ID = platform::ReadText(comp, "_id");
    request.Over = platform::ReadText(data, "type");
    request.coins = platform::ReadText(data, "coins");
    request.Name = std::move(keptName);
    return request;
}

}  // namespace PlayRequest
