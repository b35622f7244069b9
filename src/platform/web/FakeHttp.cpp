#include "platform/web/FakeHttp.h"

namespace platform {

HttpRequestHandle FakeHttp::Answer(FakeHttpRecord record, bool image, HttpCompletion onDone) {
    auto request = std::make_shared<HttpRequest>(record.url, std::move(onDone));
    HttpResult result;
    const auto reply = replies_.find(record.url);
    if (reply == replies_.end() || reply->second.transportFailure) {
        result.failed = true;
        result.errorText = reply == replies_.end() ? "no reply for " + record.url : "transport failure";
    } else {
        result.status = reply->second.status;
        result.body = reply->second.body;
        if (result.status >= 400) result.errorText = "HTTP status " + std::to_string(result.status);
        if (image) DecodeImageInto(result, imageLimits_);
    }
    requests_.push_back(std::move(record));
    Finish(request, std::move(result));
    return request;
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
