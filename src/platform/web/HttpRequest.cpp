/*
 * Applies a finished result to its request and runs the callback, unless the request was
 * cancelled.
 */
#include "platform/web/HttpRequest.h"

#include "platform/log/Log.h"
#include "platform/object/Assert.h"

namespace platform {

void HttpRequest::Complete(HttpResult result) {
    PLATFORM_ASSERT(!done_, "an HTTP request completes once");
    result_ = std::move(result);
    // A failure must never pass for a picture.
    if (result_.failed || result_.status >= 400) result_.image.reset();
    done_ = true;
    if (cancelled_ || !onDone_) return;
    // Moved to a local so that a Cancel() from inside the callback cannot destroy the function
    // while it runs.
    const HttpCompletion onDone = std::move(onDone_);
    onDone_ = nullptr;
    try {
        onDone(*this);
    } catch (const std::exception& error) {
        LogError("web", "the completion of " + url_ + " failed: " + error.what());
    }
}

}  // namespace platform
