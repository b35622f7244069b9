/*
 * Answers requests from a table of scripted replies, with no network involved. Get, PostMultipart
 * and DownloadImage all pass through Answer, which either hands a result to Finish at once or
 * parks the request in held_. In both cases the caller sees nothing change until the next Poll.
 */
#include "platform/web/FakeHttp.h"

namespace platform {

HttpResult FakeHttp::ResultFor(const std::string& url, bool image) const {
    HttpResult result;
    const auto reply = replies_.find(url);
    if (reply == replies_.end() || reply->second.transportFailure) {
        result.failed = true;
        result.errorText = reply == replies_.end() ? "no reply for " + url : "transport failure";
    } else {
        result.status = reply->second.status;
        result.body = reply->second.body;
        // An HTTP error is not a transport failure: a 404 keeps its status and body, leaves failed
        // false and reads "HTTP status 404".
        if (result.status >= 400) result.errorText = "HTTP status " + std::to_string(result.status);
        if (image) DecodeImageInto(result, imageLimits_);
    }
    return result;
}

HttpRequestHandle FakeHttp::Answer(FakeHttpRecord record, bool image, HttpCompletion onDone) {
    auto request = std::make_shared<HttpRequest>(record.url, std::move(onDone));
    if (const auto held = held_.find(record.url); held != held_.end()) {
        // The image flag is kept because the reply is looked up and decoded only on release.
        held->second.push_back({request, image});
    } else {
        Finish(request, ResultFor(record.url, image));
    }
    // Moved last, since the lines above still read record.url.
    requests_.push_back(std::move(record));
    return request;
}

std::size_t FakeHttp::ReleaseHeld(const std::string& url) {
    const auto held = held_.find(url);
    if (held == held_.end()) return 0;
    const std::vector<Open> open = std::move(held->second);
    // The hold ends here, so a later request to this address is answered straight away.
    held_.erase(held);
    for (const Open& request : open) Finish(request.request, ResultFor(url, request.image));
    return open.size();
}

HttpRequestHandle FakeHttp::Get(std::string url, HttpCompletion onDone) {
    return Answer({"GET", std::move(url), {}, {}}, false, std::move(onDone));
}

HttpRequestHandle FakeHttp::PostMultipart(std::string url, std::vector<HttpTextField> fields,
                                          std::vector<HttpFileField> files, HttpCompletion onDone) {
    return Answer({"POST", std::move(url), std::move(fields), std::move(files)}, false, std::move(onDone));
}

HttpRequestHandle FakeHttp::DownloadImage(std::string url, HttpCompletion onDone) {
    return Answer({"GET", std::move(url), {}, {}}, true, std::move(onDone));
}

}  // namespace platform
