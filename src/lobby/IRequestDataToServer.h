// A list window's request for its data, sent when the window asks (GenericWindow::RequestData).
#pragma once

class IRequestDataToServer {
public:
    virtual ~IRequestDataToServer() = default;
    virtual void RequestDataToServer() = 0;
};
