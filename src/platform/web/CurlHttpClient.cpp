/*
 * Runs HTTP transfers on one background thread with curl's multi interface. A call on the client
 * packs its request into a Job and queues it with the Worker; the worker thread configures it,
 * drives it alongside the others and hands request and result to the client's Finish. The queue
 * and the stop flag are shared under a mutex, while the active transfers belong to the worker
 * thread until it is joined. Destroying the client ends the thread and drops whatever is
 * unfinished without a result.
 */
#include "platform/web/CurlHttpClient.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <curl/curl.h>

#include "platform/log/Log.h"

namespace platform {
namespace {

constexpr std::string_view kLog = "web";

// Image jobs are fetched like plain gets but have their own size limit and are decoded at the end;
// only posts send fields and files.
enum JobKind { kGet, kPost, kImage };

// Owns the curl handles of one transfer. Curl keeps raw pointers to this object and its error
// buffer, so it lives behind a unique_ptr and keeps its address while ownership moves from queue
// to map.
struct Job {
    JobKind kind = kGet;
    HttpRequestHandle request;  // carried back to the main thread, never read here
    std::string url;
    std::vector<HttpTextField> fields;
    std::vector<HttpFileField> files;
    std::size_t limit = 0;

    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle must already be out of the multi handle here; EndJob and the Worker's
    // destructor see to that.
    ~Job() {
        if (mime) curl_mime_free(mime);
        if (easy) curl_easy_cleanup(easy);
    }
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    const std::size_t bytes = size * count;
    // With a limit of 10 and 8 bytes held, a chunk of 3 is refused whole. The flag lets EndJob
    // tell this from other write errors.
    if (job->body.size() + bytes > job->limit) {
        job->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    job->body.append(data, bytes);
    return bytes;
}

// Global setup has to precede other curl use; call_once covers clients created on several threads
// at once.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

class CurlHttpClient::Worker {
public:
    using FinishFn = std::function<void(HttpRequestHandle, HttpResult)>;

    Worker(const HttpOptions& options, FinishFn finish) : options_(options), finish_(std::move(finish)) {
        InitCurlOnce();
        multi_ = curl_multi_init();
        // Started last, when the members that Run uses, multi_ among them, are ready.
        thread_ = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // Cuts a running poll short, so the join need not wait out its timeout.
        curl_multi_wakeup(multi_);
        thread_.join();
        // Unfinished transfers are dropped here, on the owner's thread, with their requests.
        for (auto& [easy, job] : active_) curl_multi_remove_handle(multi_, easy);
        // Destroying the jobs cleans up their easy handles, which must happen after their removal
        // above and before the multi handle goes.
        active_.clear();
        incoming_.clear();
        curl_multi_cleanup(multi_);
    }

    void Add(std::unique_ptr<Job> job) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(job));
        }
        curl_multi_wakeup(multi_);
    }

private:
    void Run() {
        for (;;) {
            std::deque<std::unique_ptr<Job>> fresh;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
                // Takes the whole queue under the lock, so that setting up jobs and reporting
                // failures run without it and Add is not held up.
                fresh.swap(incoming_);
            }
            for (auto& job : fresh) StartJob(std::move(job));
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                // The message is not valid once its handle is removed, so EndJob gets the handle
                // and result code as values.
                if (message->msg == CURLMSG_DONE) EndJob(message->easy_handle, message->data.result);
            }
            // Waits for network activity, a wakeup or at most a second. A wakeup sent before the
            // poll begins makes it return at once, so a job queued after the swap is not left
            // waiting.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    // A job that cannot be set up is still reported, from the worker thread, and its destructor
    // frees whatever handles it got.
    void StartJob(std::unique_ptr<Job> job) {
        job->easy = curl_easy_init();
        if (!job->easy || !Configure(*job)) {
            HttpResult result;
            result.failed = true;
            result.errorText = "could not set up the request";
            finish_(std::move(job->request), std::move(result));
            return;
        }
        // Copied out first, because job is empty after the move into the map. The handle doubles
        // as the key by which EndJob finds the job.
        CURL* easy = job->easy;
        active_.emplace(easy, std::move(job));
        curl_multi_add_handle(multi_, easy);
    }

    // Sets all options before the transfer starts. The size option lets curl refuse a reply whose
    // announced length is over the limit; WriteBody counts the bytes that actually arrive.
    bool Configure(Job& job) {
        CURL* easy = job.easy;
        bool ok = true;
        const auto set = [&](CURLoption option, auto value) {
            // After the first failure the remaining options are skipped and the job is refused, so
            // no request goes out with, say, its certificate checks unset.
            ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK;
        };
        set(CURLOPT_URL, job.url.c_str());
        set(CURLOPT_NOSIGNAL, 1L);
        // Addresses partly come from the server: never file:, ftp: or anything but the web.
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, 5L);
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeout.count()));
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        set(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        if (!options_.caFile.empty()) {
            set(CURLOPT_CAINFO, options_.caFile.c_str());
            // Only the configured CA file vouches for servers, not the system's folder as well.
            set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
        }
        set(CURLOPT_USERAGENT, "cricket");
        set(CURLOPT_ERRORBUFFER, job.errorBuffer);
        set(CURLOPT_WRITEFUNCTION, &WriteBody);
        set(CURLOPT_WRITEDATA, static_cast<void*>(&job));
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.limit));
        if (job.kind == kPost) {
            job.mime = curl_mime_init(easy);
            // The half-configured job is dropped by StartJob, so nothing needs undoing here.
            if (!job.mime) return false;
            for (const auto& field : job.fields) {
                curl_mimepart* part = curl_mime_addpart(job.mime);
                ok = ok && part && curl_mime_name(part, field.name.c_str()) == CURLE_OK &&
                     curl_mime_data(part, field.value.data(), field.value.size()) == CURLE_OK;
            }
            for (const auto& file : job.files) {
                curl_mimepart* part = curl_mime_addpart(job.mime);
                ok = ok && part && curl_mime_name(part, file.name.c_str()) == CURLE_OK &&
                     curl_mime_data(part, reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()) ==
                         CURLE_OK &&
                     curl_mime_filename(part, file.filename.c_str()) == CURLE_OK &&
                     (file.contentType.empty() || curl_mime_type(part, file.contentType.c_str()) == CURLE_OK);
            }
            set(CURLOPT_MIMEPOST, job.mime);
        }
        return ok;
    }

    void EndJob(CURL* easy, CURLcode code) {
        const auto it = active_.find(easy);
        if (it == active_.end()) return;
        // Takes ownership before the map entry goes; erasing first would destroy the job and the
        // handle still used below.
        std::unique_ptr<Job> job = std::move(it->second);
        active_.erase(it);
        curl_multi_remove_handle(multi_, easy);

        HttpResult result;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
        if (code != CURLE_OK) {
            result.failed = true;
            // Both ways of exceeding the limit give the same message: curl's own refusal by length
            // and WriteBody's stop.
            if (job->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                result.errorText = "reply body over the limit of " + std::to_string(job->limit) + " bytes";
            } else {
                // Curl's detailed message is preferred; the buffer is empty when curl wrote none,
                // and the general text for the code steps in.
                result.errorText = job->errorBuffer[0] ? job->errorBuffer : curl_easy_strerror(code);
            }
            LogWarning(kLog, "request failed: " + result.errorText);
        } else {
            result.body = std::move(job->body);
            // An HTTP error is a completed transfer: a 404 keeps its body and gets an error text,
            // but is not marked failed here.
            if (result.status >= 400) result.errorText = "HTTP status " + std::to_string(result.status);
            if (job->kind == kImage) DecodeImageInto(result, options_.imageLimits);
        }
        finish_(std::move(job->request), std::move(result));
    }

    HttpOptions options_;
    FinishFn finish_;
    CURLM* multi_ = nullptr;
    // Guards incoming_ and stopping_, the two members that both threads use while the worker runs.
    std::mutex mutex_;
    std::deque<std::unique_ptr<Job>> incoming_;
    bool stopping_ = false;
    std::unordered_map<CURL*, std::unique_ptr<Job>> active_;
    std::thread thread_;
};

// The worker is built from options_, so that member has to be declared before worker_ in the
// class.
CurlHttpClient::CurlHttpClient(HttpOptions options)
    : options_(std::move(options)),
      worker_(std::make_unique<Worker>(options_, [this](HttpRequestHandle request, HttpResult result) {
          Finish(std::move(request), std::move(result));
      })) {}

// Defaulted here because destroying worker_ needs the full Worker type, which only this file
// defines.
CurlHttpClient::~CurlHttpClient() = default;

// The common path of the three public calls. The kind travels as an int because JobKind is local
// to this file. The returned handle and the one in the job share one request object.
HttpRequestHandle CurlHttpClient::Submit(int kind, std::string url, std::vector<HttpTextField> fields,
                                         std::vector<HttpFileField> files, HttpCompletion onDone) {
    // Copies the address, which is moved into the job further down; the order matters.
    auto request = std::make_shared<HttpRequest>(url, std::move(onDone));
    auto job = std::make_unique<Job>();
    job->kind = static_cast<JobKind>(kind);
    job->request = request;
    job->url = std::move(url);
    job->fields = std::move(fields);
    job->files = std::move(files);
    job->limit = kind == kImage ? options_.imageLimits.maxBytes : options_.maxBodyBytes;
    worker_->Add(std::move(job));
    return request;
}

HttpRequestHandle CurlHttpClient::Get(std::string url, HttpCompletion onDone) {
    return Submit(kGet, std::move(url), {}, {}, std::move(onDone));
}

HttpRequestHandle CurlHttpClient::PostMultipart(std::string url, std::vector<HttpTextField> fields,
                                                std::vector<HttpFileField> files, HttpCompletion onDone) {
    return Submit(kPost, std::move(url), std::move(fields), std::move(files), std::move(onDone));
}

HttpRequestHandle CurlHttpClient::DownloadImage(std::string url, HttpCompletion onDone) {
    return Submit(kImage, std::move(url), {}, {}, std::move(onDone));
}

}  // namespace platform
