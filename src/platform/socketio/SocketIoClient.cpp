/*
 * Runs a socket.io link on a private network thread and mirrors its state to the main thread.
 * Main-thread calls keep the address and prepared settings, change the shared flags under the
 * mutex, and post the remaining work to the io_context, where the Net functions own the current
 * connection and the reconnect timer. Connection callbacks feed the event queue that the main
 * thread drains. An epoch, raised when a link is started and when it is closed, tells work for an
 * older link apart. After a loss the link retries with back-off until Close or destruction.
 */
#include "platform/socketio/SocketIoClient.h"

#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include <openssl/ssl.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "platform/log/Log.h"
#include "platform/object/Assert.h"
#include "platform/socketio/ReconnectBackoff.h"
#include "platform/socketio/SocketEventQueue.h"
#include "platform/socketio/SocketIoAddress.h"
#include "platform/socketio/SocketIoConnection.h"

namespace platform {
namespace {

namespace net = boost::asio;
namespace ssl = net::ssl;

constexpr std::string_view kLog = "socketio";

// These names are reserved for the link's own reports. A server event called "open" would
// otherwise look like a new connection and also make the queue stop delivering early.
bool IsReportName(std::string_view name) {
    return name == "open" || name == "error" || name == "close";
}

std::uint64_t SeedFrom(const SocketIoOptions& options) {
    if (options.jitterSeed) return *options.jitterSeed;
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
}

}  // namespace

class SocketIoClient::Impl final : public SocketIoConnectionListener {
public:
    Impl(SocketIoOptions options, SocketEventQueue& events)
        : options_(std::move(options)),
          events_(events),
          work_(net::make_work_guard(io_)),
          reconnectTimer_(io_),
          backoff_(options_.reconnectBaseDelay, options_.reconnectMaxDelay, options_.reconnectJitter,
                   SeedFrom(options_)) {
        // Started in the body, once the members are constructed, because the thread may use them
        // at once. The work guard keeps run() from returning while nothing is pending yet.
        thread_ = std::thread([this] { io_.run(); });
    }

    ~Impl() {
        // The order matters: the shutdown is posted while the work guard still holds run() open,
        // so it does execute. Only then may the guard go, and run() returns once the aborted
        // operations have completed. The join comes before any member is destroyed.
        net::post(io_, [this] { NetShutdown(); });
        work_.reset();
        thread_.join();
    }

    // ---- main thread ----

    bool SetAddress(std::string_view url) {
        std::string reason;
        auto address = SocketIoAddress::Parse(url, &reason);
        if (!address) {
            LogError(kLog, "refused the server address: " + reason);
            return false;
        }
        address_ = std::move(*address);
        // Makes the next Connect build new settings; a link already running keeps the ones it was
        // started with.
        prepared_.reset();
        return true;
    }

    void SetAddress(SocketIoAddress address) {
        address_ = std::move(address);
        prepared_.reset();
    }

    bool Prepare() {
        if (!address_) {
            LogError(kLog, "no server address set");
            return false;
        }
        // A fresh object is filled in here and stored only at the end, then shared as const, so
        // the network thread reads it without a lock. A failure leaves prepared_ as it was.
        auto settings = std::make_shared<SocketIoConnectionSettings>();
        settings->address = *address_;
        settings->connectTimeout = options_.connectTimeout;
        settings->maxFrameBytes = options_.maxFrameBytes;
        if (address_->secure) {
            auto tls = std::make_shared<ssl::context>(ssl::context::tls_client);
            SSL_CTX_set_min_proto_version(tls->native_handle(), TLS1_2_VERSION);
            boost::system::error_code ec;
            if (options_.caFile.empty()) {
                tls->set_default_verify_paths(ec);
            } else {
                tls->load_verify_file(options_.caFile, ec);
            }
            if (ec) {
                LogError(kLog, "could not load the CA certificates \"" + options_.caFile + "\": " + ec.message());
                return false;
            }
            tls->set_verify_mode(ssl::verify_peer);
            settings->tls = std::move(tls);
        } else if (!options_.allowPlainWebSocket) {
            LogError(kLog, "refused an unencrypted server address");
            return false;
        }
        prepared_ = std::move(settings);
        return true;
    }

    void Connect() {
        if (!prepared_ && !Prepare()) {
            events_.Push("error", {{"message", "the client is not prepared: bad address or CA file"}});
            return;
        }
        bool start = false;
        std::uint64_t epoch = 0;
        {
            std::lock_guard lock(mutex_);
            // Only the change from stopped to wanted opens a new epoch. The first Connect makes it
            // 1, Close 2 and the next Connect 3, while a repeated Connect keeps the number and
            // merely hurries a waiting retry.
            start = !wanted_;
            if (start) {
                wanted_ = true;
                ++epoch_;
            }
            epoch = epoch_;
        }
        if (start) {
            net::post(io_, [this, settings = prepared_, epoch] { NetStart(settings, epoch); });
        } else {
            net::post(io_, [this, epoch] { NetConnectNow(epoch); });
        }
    }

    bool Emit(std::string_view event, const nlohmann::ordered_json& payload) {
        PLATFORM_ASSERT(!event.empty(), "socket events need a name");
        std::uint64_t epoch = 0;
        {
            std::lock_guard lock(mutex_);
            if (!connected_) return false;
            epoch = epoch_;
        }
        // The frame is encoded on the caller's thread, so the payload need not outlive the call.
        // The true returned below means posted, not sent: the network thread drops the frame if no
        // open connection of this epoch is there by then.
        net::post(io_, [this, epoch, frame = EncodeEventFrame(event, payload)]() mutable {
            if (current_ && current_->IsOpen() && epoch == activeEpoch_) current_->Send(std::move(frame));
        });
        return true;
    }

    std::string SessionId() const {
        std::lock_guard lock(mutex_);
        return sid_;
    }

    bool IsConnected() const {
        std::lock_guard lock(mutex_);
        return connected_;
    }

    void Close() {
        {
            std::lock_guard lock(mutex_);
            if (!wanted_) return;
            // The main thread sees the link as down at once, before the network thread has acted.
            // Raising the epoch keeps an open already in progress from setting connected_ again.
            wanted_ = false;
            ++epoch_;
            connected_ = false;
            sid_.clear();
        }
        net::post(io_, [this] { NetStop(); });
    }

private:
    // ---- network thread ----

    void NetStart(std::shared_ptr<const SocketIoConnectionSettings> settings, std::uint64_t epoch) {
        if (shuttingDown_) return;
        active_ = true;
        activeEpoch_ = epoch;
        settings_ = std::move(settings);
        backoff_.Reset();
        reconnectTimer_.cancel();
        if (current_) Retire();
        StartAttempt();
    }

    void NetConnectNow(std::uint64_t epoch) {
        // A current connection means an attempt is running or the link is up, so there is nothing
        // to hurry. Otherwise the link is waiting on the timer; the back-off is not reset, so a
        // failed try continues its growth.
        if (!active_ || epoch != activeEpoch_ || current_) return;
        reconnectTimer_.cancel();
        StartAttempt();
    }

    void NetStop() {
        active_ = false;
        reconnectTimer_.cancel();
        // Between attempts there is no connection and its loss has already been reported, so no
        // "close" is pushed.
        if (!current_) return;
        Retire();
        events_.Push("close", {{"reason", "closed by the client"}});
    }

    void NetShutdown() {
        shuttingDown_ = true;
        active_ = false;
        reconnectTimer_.cancel();
        // Abort does not call the listener, so no report follows. Retired connections are cut off
        // as well, or their pending operations would keep run() and the join waiting.
        if (current_) current_->Abort();
        current_.reset();
        for (const auto& weak : retired_) {
            if (const auto connection = weak.lock()) connection->Abort();
        }
        retired_.clear();
    }

    // The connection leaves politely on its own; it is kept only to be aborted if the client dies first.
    void Retire() {
        current_->Shutdown();
        std::erase_if(retired_, [](const auto& weak) { return weak.expired(); });
        retired_.push_back(current_);
        current_.reset();
    }

    void StartAttempt() {
        current_ = MakeSocketIoConnection(io_, settings_, *this);
        current_->Start();
    }

    void ScheduleReconnect() {
        // With the default options the undisturbed delays are 1000, 2000, 4000 and then 5000 ms.
        // Jitter puts the first wait between 500 and 1500 ms and the third between 2000 and 5000,
        // since the cap applies again after spreading.
        const auto delay = backoff_.NextDelay();
        LogInfo(kLog, "reconnecting in " + std::to_string(delay.count()) + " ms");
        reconnectTimer_.expires_after(delay);
        reconnectTimer_.async_wait([this, epoch = activeEpoch_](boost::system::error_code ec) {
            // A wait cancelled too late still finds the newer attempt in place and stands down.
            if (ec || !active_ || epoch != activeEpoch_ || current_) return;
            StartAttempt();
        });
    }

    void OnConnectionOpen(SocketIoConnection& connection, const std::string& sid) override {
        if (&connection != current_.get()) return;
        backoff_.Reset();
        {
            std::lock_guard lock(mutex_);
            // A Close already on its way wins: its "close" report follows.
            if (!wanted_ || epoch_ != activeEpoch_) return;
            connected_ = true;
            sid_ = sid;
        }
        events_.Push("open", {{"sid", sid}});
    }

    void OnConnectionEvent(SocketIoConnection& connection, SocketEvent event) override {
        if (&connection != current_.get()) return;
        if (IsReportName(event.name)) {
            LogWarning(kLog, "dropped a server event named like a connection report");
            return;
        }
        events_.Push(std::move(event.name), std::move(event.payload));
    }

    void OnConnectionEnd(SocketIoConnection& connection, SocketIoConnectionEnd end,
                         const std::string& reason) override {
        if (&connection != current_.get()) return;
        // This does not destroy the connection during its own call, because the handler that is
        // running holds another reference. It must be empty before the reconnect timer fires,
        // whose handler stands down otherwise.
        current_.reset();
        {
            std::lock_guard lock(mutex_);
            if (epoch_ == activeEpoch_) {
                connected_ = false;
                sid_.clear();
            }
        }
        if (end == SocketIoConnectionEnd::Closed) {
            LogWarning(kLog, "connection closed: " + reason);
            events_.Push("close", {{"reason", reason}});
        } else {
            LogWarning(kLog, "connection failed: " + reason);
            events_.Push("error", {{"message", reason}});
        }
        if (active_) ScheduleReconnect();
    }

    // Main thread only.
    SocketIoOptions options_;
    std::optional<SocketIoAddress> address_;
    std::shared_ptr<const SocketIoConnectionSettings> prepared_;

    // Shared: what the main thread may read about the link, and the epoch that tells stale work apart.
    mutable std::mutex mutex_;
    bool wanted_ = false;
    std::uint64_t epoch_ = 0;
    bool connected_ = false;
    std::string sid_;
    SocketEventQueue& events_;  // the owner's, outliving this

    // Network thread only (the io_context outlives everything that uses it below).
    net::io_context io_;
    net::executor_work_guard<net::io_context::executor_type> work_;
    net::steady_timer reconnectTimer_;
    ReconnectBackoff backoff_;
    std::shared_ptr<const SocketIoConnectionSettings> settings_;
    std::shared_ptr<SocketIoConnection> current_;
    // Weak, because a retiring connection is kept alive by its own pending operations and may
    // vanish when they are done.
    std::vector<std::weak_ptr<SocketIoConnection>> retired_;
    bool active_ = false;
    bool shuttingDown_ = false;
    // The epoch taken over by NetStart; it differs from epoch_ from a Close until the next
    // NetStart has run.
    std::uint64_t activeEpoch_ = 0;
    std::thread thread_;
};

// events() belongs to the base class, which is built before impl_ and destroyed after it, so the
// network thread can push until it is joined.
SocketIoClient::SocketIoClient(SocketIoOptions options) : impl_(std::make_unique<Impl>(std::move(options), events())) {}
SocketIoClient::~SocketIoClient() = default;

bool SocketIoClient::SetAddress(std::string_view url) {
    return impl_->SetAddress(url);
}
void SocketIoClient::SetAddress(std::string host, std::uint16_t port, std::string path, bool secure) {
    impl_->SetAddress(SocketIoAddress::FromParts(std::move(host), port, std::move(path), secure));
}
bool SocketIoClient::Prepare() {
    return impl_->Prepare();
}
void SocketIoClient::Connect() {
    impl_->Connect();
}
bool SocketIoClient::Emit(std::string_view event, const nlohmann::ordered_json& payload) {
    return impl_->Emit(event, payload);
}
std::string SocketIoClient::SessionId() const {
    return impl_->SessionId();
}
bool SocketIoClient::IsConnected() const {
    return impl_->IsConnected();
}
void SocketIoClient::Close() {
    impl_->Close();
}

}  // namespace platform
