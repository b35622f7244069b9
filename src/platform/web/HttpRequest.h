// One HTTP request as the game sees it: pending until the client's Poll completes it on the main thread.
// Contract: main thread only. error() is true for a transport failure (or a refused body) and for an HTTP status of 400
// or more; after Cancel() the completion callback never runs (the request may still finish in the background).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/web/WebImage.h"

namespace platform {

class HttpRequest;
using HttpCompletion = std::function<void(const HttpRequest& request)>;

// What a client's worker found out; applied to the request on the main thread.
struct HttpResult {
    bool failed = false;  // no usable reply: transport failure, size limit, or a body that is not a picture
    long status = 0;      // 0 when no reply arrived
    std::string body;
    std::string errorText;  // empty on success
    std::optional<WebImage> image;
};

class HttpRequest {
public:
    HttpRequest(std::string url, HttpCompletion onDone) : url_(std::move(url)), onDone_(std::move(onDone)) {}

    bool done() const { return done_; }
    bool error() const { return done_ && (result_.failed || result_.status >= 400); }
    long status() const { return result_.status; }
    const std::string& body() const { return result_.body; }
    const std::string& errorText() const { return result_.errorText; }
    // The decoded picture of a successful image download, else null.
    const WebImage* image() const { return result_.image ? &*result_.image : nullptr; }
    const std::string& url() const { return url_; }

    void Cancel() {
        cancelled_ = true;
        onDone_ = nullptr;
    }
    bool cancelled() const { return cancelled_; }

    // Used by the clients' Poll: stores the result, marks the request done and runs the callback once.
    void Complete(HttpResult result);

private:
    std::string url_;
    HttpCompletion onDone_;
    HttpResult result_;
    bool done_ = false;
    bool cancelled_ = false;
};

using HttpRequestHandle = std::shared_ptr<HttpRequest>;

}  // namespace platform
