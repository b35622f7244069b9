// HTTP for the game: GET, multipart POST and picture download, each answered through a request handle.
// Contract: call every method on the main thread; the transfer runs elsewhere and its completion (handle state
// and callback) is applied only inside Poll(), in finishing order. Destroying a client drops what is pending.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/web/HttpRequest.h"

namespace platform {

struct HttpTextField {
    std::string name;
    std::string value;
};

struct HttpFileField {
    std::string name;
    std::string filename;
    std::vector<std::uint8_t> bytes;
    std::string contentType;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;

    virtual HttpRequestHandle Get(std::string url, HttpCompletion onDone = {}) = 0;
    virtual HttpRequestHandle PostMultipart(std::string url, std::vector<HttpTextField> fields,
                                            std::vector<HttpFileField> files, HttpCompletion onDone = {}) = 0;
    // A GET whose body must decode as a picture within the client's limits; image() holds it.
    virtual HttpRequestHandle DownloadImage(std::string url, HttpCompletion onDone = {}) = 0;

    // Completes every request that finished since the last call; returns how many.
    std::size_t Poll();

protected:
    // Any thread: hands a finished request to the next Poll.
    void Finish(HttpRequestHandle request, HttpResult result);
    // Any thread: turns a successful body into a picture, or the result into a failure when it is none.
    static void DecodeImageInto(HttpResult& result, const WebImageLimits& limits);

private:
    std::mutex mutex_;
    std::deque<std::pair<HttpRequestHandle, HttpResult>> finished_;
};

}  // namespace platform
