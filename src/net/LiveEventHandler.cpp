/*
 * Completes outgoing event messages with the player's ID and the game mode and passes them to the
 * request sender. The handlers for incoming events ignore their data and just leave a note in
 * NeighbourCalls.
 */
#include "net/LiveEventHandler.h"

#include "core/GS.h"
#include "net/Request.h"
#include "net/neighbours/NeighbourCalls.h"

platform::Json LiveEventHandler::Wrap(const std::string& code, platform::Json data) {
    const GS* gs = GS::Inst;
    // Keys can be set on an object alone, so null, an array or a plain value is replaced by an
    // empty object and its content is dropped.
    if (!data.is_object()) data = platform::Json::object();
    data["ID"] = gs && gs->userInfo ? gs->userInfo->ID : std::string();
    // A "gt" already in the message keeps its place and value: it goes out once.
    data["gt"] = gs ? static_cast<int>(gs->gameMode) : 0;
    return MakeRequest(code, std::move(data));
}

void LiveEventHandler::Send(const std::string& code, platform::Json data) {
    SendBuiltRequest(Wrap(code, std::move(data)));
}

void LiveEventHandler::Received(const platform::Json& /*data*/) { NeighbourCalls::Note("LiveEventHandler.Received"); }

void LiveEventHandler::OnReceiveNewBall(const platform::Json& /*data*/) {
    NeighbourCalls::Note("LiveEventHandler.OnReceiveNewBall");
}

void LiveEventHandler::OnTimeOut(const platform::Json& /*data*/) { NeighbourCalls::Note("LiveEventHandler.OnTimeOut"); }
