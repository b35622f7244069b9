#include "social/Inbox.h"

#include "net/Request.h"

void Inbox::RequestDataToServer() {
    NeighbourCalls::Note("Inbox.RequestDataToServer");
    SendRequest("INBOX");
}
