#include "match/ui/LiveEventHandler.h"

#include "match/engine/MatchRequests.h"
#include "core/NeighbourCalls.h"

platform::Json LiveEventHandler::Wrap(const std::string& code, platform::Json data) {
    return MatchRequests::Frame(code, std::move(data));
}

void LiveEventHandler::Send(const std::string& code, platform::Json data) {
    MatchRequests::Send(code, std::move(data));
}

void LiveEventHandler::Received(const platform::Json& /*data*/) {
    NeighbourCalls::Note("LiveEventHandler.Received");
}

void LiveEventHandler::OnReceiveNewBall(const platform::Json& /*data*/) {
    NeighbourCalls::Note("LiveEventHandler.OnReceiveNewBall");
}

void LiveEventHandler::OnTimeOut(const platform::Json& /*data*/) {
    NeighbourCalls::Note("LiveEventHandler.OnTimeOut");
}
