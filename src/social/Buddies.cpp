#include "social/Buddies.h"

#include "net/Request.h"

void Buddies::RequestDataToServer() {
    NeighbourCalls::Note("Buddies.RequestDataToServer");
    RequestListDataToServer("FFL");
}

void Buddies::RequestListDataToServer(const std::string& ev) {
    SendRequest(ev);
}
