#include "social/NotificationScreen.h"

#include "net/Request.h"

void NotificationScreen::RequestDataToServer() {
    NeighbourCalls::Note("NotificationScreen.RequestDataToServer");
    SendRequest("NL");
}
