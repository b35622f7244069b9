// A scripted HttpClient for tests: a table from address to reply, and a record of every request made.
// Contract: main thread only; replies are looked up when the request is made and completed at the next Poll(),
// like a real transfer; an address without a reply fails as a transport failure. Requests to a held address stay
// open until it is released: then they are answered with the reply it has at that moment, in the order made.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/web/HttpClient.h"

namespace platform {

struct FakeHttpReply {
    long status = 200;
    std::string body;
    bool transportFailure = false;  // no reply at all (refused connection, bad certificate, time-out)
};

struct FakeHttpRecord {
    std::string method;  // "GET" or "POST"
    std::string url;
    std::vector<HttpTextField> fields;
    std::vector<HttpFileField> files;
};

class FakeHttp final : public HttpClient {
public:
    explicit FakeHttp(WebImageLimits imageLimits = {}) : imageLimits_(imageLimits) {}

    void SetReply(std::string url, FakeHttpReply reply) { replies_[std::move(url)] = std::move(reply); }
    void RemoveReply(const std::string& url) { replies_.erase(url); }
    // A slow server: requests to `url` stay open until ReleaseHeld(url).
    void Hold(std::string url) { held_[std::move(url)]; }
    // Answers the open requests to `url` (at the next Poll) and stops holding it; how many there were.
    std::size_t ReleaseHeld(const std::string& url);
    const std::vector<FakeHttpRecord>& requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }

    HttpRequestHandle Get(std::string url, HttpCompletion onDone = {}) override;
    HttpRequestHandle PostMultipart(std::string url, std::vector<HttpTextField> fields,
                                    std::vector<HttpFileField> files, HttpCompletion onDone = {}) override;
    HttpRequestHandle DownloadImage(std::string url, HttpCompletion onDone = {}) override;

private:
    HttpRequestHandle Answer(FakeHttpRecord record, bool image, HttpCompletion onDone);
    HttpResult ResultFor(const std::string& url, bool image) const;

    struct Open {
        HttpRequestHandle request;
        bool image = false;
    };

    WebImageLimits imageLimits_;
    std::map<std::string, FakeHttpReply> replies_;
    std::vector<FakeHttpRecord> requests_;
    std::map<std::string, std::vector<Open>> held_;
};

}  // namespace platform
