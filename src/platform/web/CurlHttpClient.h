// The HttpClient of the running game: libcurl transfers driven by one worker thread.
// Contract: main thread for every call; TLS is always verified (certificate and host name) against the CA file
// of the options; only http and https addresses are fetched; replies over the body limit fail.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/web/HttpClient.h"

namespace platform {

struct HttpOptions {
    // CA certificates that servers must verify against; empty uses the system's store.
    std::string caFile;
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds timeout{30'000};  // whole transfer
    std::size_t maxBodyBytes = 4u << 20;
    // Picture downloads use imageLimits.maxBytes as their body limit.
    WebImageLimits imageLimits;
};

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(HttpOptions options = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestHandle Get(std::string url, HttpCompletion onDone = {}) override;
    HttpRequestHandle PostMultipart(std::string url, std::vector<HttpTextField> fields,
                                    std::vector<HttpFileField> files, HttpCompletion onDone = {}) override;
    HttpRequestHandle DownloadImage(std::string url, HttpCompletion onDone = {}) override;

private:
    class Worker;
    HttpRequestHandle Submit(int kind, std::string url, std::vector<HttpTextField> fields,
                             std::vector<HttpFileField> files, HttpCompletion onDone);

    HttpOptions options_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace platform
