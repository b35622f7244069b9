/*
 * Passes finished requests from whichever thread calls Finish to the thread that calls Poll,
 * through a queue guarded by mutex_.
 */
#include "platform/web/HttpClient.h"

namespace platform {

std::size_t HttpClient::Poll() {
    {
        // Most frames nothing has finished: leave before making a list (a fresh one allocates).
        std::lock_guard lock(mutex_);
        if (finished_.empty()) return 0;
    }
    std::deque<std::pair<HttpRequestHandle, HttpResult>> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(finished_);
    }
    // Runs without the lock: a callback may start a request that calls Finish at once, which would
    // deadlock on mutex_. Its result waits for the next Poll.
    for (auto& [request, result] : ready) request->Complete(std::move(result));
    return ready.size();
}

void HttpClient::Finish(HttpRequestHandle request, HttpResult result) {
    std::lock_guard lock(mutex_);
    finished_.emplace_back(std::move(request), std::move(result));
}

void HttpClient::DecodeImageInto(HttpResult& result, const WebImageLimits& limits) {
    if (result.failed || result.status >= 400) return;
    std::string reason;
    result.image = DecodeWebImage(result.body, limits, &reason);
    if (!result.image) {
        // The status stays, so a web page sent with status 200 ends as failed with status 200.
        result.failed = true;
        result.errorText = reason;
    }
}

}  // namespace platform
