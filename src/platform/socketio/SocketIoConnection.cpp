/*
 * Carries one WebSocket connection from name lookup to close, with the Engine.IO and socket.io
 * handshakes on top. The steps form a chain of completion handlers: resolve, TCP, TLS where
 * wanted, WebSocket, open packet, connect reply. A read loop feeds frames to the packet handlers,
 * and outgoing frames pass through one outbox. Pending operations hold a shared pointer that keeps
 * the connection alive, and the handlers that advance the link return early once finished_ is set.
 * There is no lock, so calls must come from the thread that runs the io_context.
 */
#include "platform/socketio/SocketIoConnection.h"

#include <deque>
#include <type_traits>

#include <openssl/ssl.h>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "platform/log/Log.h"

namespace platform {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using error_code = boost::system::error_code;

constexpr std::string_view kLog = "socketio";
// Our own frames are small; this only stops a runaway sender from eating memory while the link stalls.
constexpr std::size_t kMaxOutboxBytes = 4u << 20;
// Incoming messages are read this much at a time, so a huge one is refused after one piece past the limit.
constexpr std::size_t kReadPiece = 16u << 10;

// Server texts end up in log lines: keep them short and on one line.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text.substr(0, 160)) out += (c >= 0x20 && c != 0x7f) ? c : '?';
    return out;
}

bool IsIpAddress(const std::string& host) {
    error_code ec;
    net::ip::make_address(host, ec);
    return !ec;
}

// kTls picks the transport at compile time, TLS over TCP or plain TCP, with the same WebSocket
// code above it. Instances must be owned by a shared_ptr, since Start and the later steps call
// shared_from_this.
template <bool kTls>
class Connection final : public SocketIoConnection, public std::enable_shared_from_this<Connection<kTls>> {
    using Layer = std::conditional_t<kTls, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;
    using Ws = websocket::stream<Layer>;

public:
    Connection(net::io_context& io, std::shared_ptr<const SocketIoConnectionSettings> settings,
               SocketIoConnectionListener& listener)
        : settings_(std::move(settings)), listener_(listener), resolver_(io), attemptTimer_(io), livenessTimer_(io) {
        if constexpr (kTls) {
            ws_ = std::make_unique<Ws>(io, *settings_->tls);
        } else {
            ws_ = std::make_unique<Ws>(io);
        }
    }

    void Start() override {
        auto self = this->shared_from_this();
        // This timer spans the whole attempt, while the stream timeouts cover single stages. The
        // opened_ test in its handler matters when the timer has expired and the handler is
        // already queued as the connection is accepted: cancelling comes too late then.
        attemptTimer_.expires_after(settings_->connectTimeout);
        attemptTimer_.async_wait([self](error_code ec) {
            if (!ec && !self->opened_) self->Fail(SocketIoConnectionEnd::Failed, "timed out connecting");
        });
        const auto& address = settings_->address;
        resolver_.async_resolve(
            address.host, std::to_string(address.port),
            [self](error_code ec, tcp::resolver::results_type results) { self->OnResolve(ec, std::move(results)); });
    }

    void Send(std::string frame) override {
        if (finished_) return;
        Enqueue(std::move(frame));
    }

    void Shutdown() override {
        if (finished_) return;
        // Raised first, which silences further reports and stops the read loop. The disconnect
        // frame then has to go through Enqueue, as Send would refuse it, and closeAfterFlush_ lets
        // frames already in the outbox leave before the close handshake.
        finished_ = true;
        if (!opened_) {
            CloseTransport();
            return;
        }
        attemptTimer_.cancel();
        livenessTimer_.cancel();
        Enqueue(EncodeDisconnectFrame());
        closeAfterFlush_ = true;
        if (!writing_) StartClose();
    }

    void Abort() override {
        // Operations that complete with an error after the socket closes find this set, so the
        // listener hears nothing of an abort.
        finished_ = true;
        CloseTransport();
    }

    bool IsOpen() const override { return opened_ && !finished_; }

private:
    // Follows the server's replies: AwaitOpen expects the Engine.IO open packet, AwaitConnect the
    // namespace reply, and only Open lets events through.
    enum class Stage { Connecting, AwaitOpen, AwaitConnect, Open };

    void OnResolve(error_code ec, tcp::resolver::results_type results) {
        if (finished_) return;
        if (ec) return Fail(SocketIoConnectionEnd::Failed, "could not resolve the server: " + ec.message());
        auto self = this->shared_from_this();
        // Covers the TCP connect and, where used, the TLS handshake; OnTlsHandshake lifts it
        // again.
        beast::get_lowest_layer(*ws_).expires_after(settings_->connectTimeout);
        beast::get_lowest_layer(*ws_).async_connect(
            results, [self](error_code ec, const tcp::endpoint&) { self->OnTcpConnected(ec); });
    }

    void OnTcpConnected(error_code ec) {
        if (finished_) return;
        if (ec) return Fail(SocketIoConnectionEnd::Failed, "could not connect: " + ec.message());
        if constexpr (kTls) {
            const std::string& host = settings_->address.host;
            auto& tls = ws_->next_layer();
            // Names go out as SNI so that the server can choose its certificate; addresses must not.
            if (!IsIpAddress(host) && !SSL_set_tlsext_host_name(tls.native_handle(), host.c_str())) {
                return Fail(SocketIoConnectionEnd::Failed, "could not set the TLS server name");
            }
            // verify_peer alone checks the certificate chain. The callback also ties the
            // certificate to the requested host; without it, a valid certificate for another host
            // would pass.
            tls.set_verify_mode(ssl::verify_peer);
            tls.set_verify_callback(ssl::host_name_verification(host));
            auto self = this->shared_from_this();
            tls.async_handshake(ssl::stream_base::client, [self](error_code ec) { self->OnTlsHandshake(ec); });
        } else {
            OnTlsHandshake({});
        }
    }

    void OnTlsHandshake(error_code ec) {
        if (finished_) return;
        if (ec) return Fail(SocketIoConnectionEnd::Failed, "TLS handshake failed: " + ec.message());
        // The TCP stream's deadline has to go before the WebSocket layer applies its own; left in
        // place, it would cut the established link after connectTimeout.
        beast::get_lowest_layer(*ws_).expires_never();
        // Our own Engine.IO heartbeat watches the idle link; Beast only bounds the handshakes.
        ws_->set_option(
            websocket::stream_base::timeout{settings_->connectTimeout, websocket::stream_base::none(), false});
        ws_->set_option(websocket::stream_base::decorator(
            [](websocket::request_type& request) { request.set(beast::http::field::user_agent, "cricket"); }));
        // The frame limit is enforced by reading in pieces (below): Beast's own limit ends in a close handshake
        // whose error hides the reason.
        ws_->read_message_max(0);
        auto self = this->shared_from_this();
        ws_->async_handshake(settings_->address.HostHeader(), settings_->address.target,
                             [self](error_code ec) { self->OnWebSocketHandshake(ec); });
    }

    void OnWebSocketHandshake(error_code ec) {
        if (finished_) return;
        if (ec) return Fail(SocketIoConnectionEnd::Failed, "WebSocket handshake failed: " + ec.message());
        stage_ = Stage::AwaitOpen;
        ReadNext();
    }

    void ReadNext() {
        auto self = this->shared_from_this();
        // With the default limit of 1,000,000 bytes, 61 full pieces make 999,424 and pass; a full
        // 62nd brings 1,015,808 and OnRead ends the connection.
        ws_->async_read_some(buffer_, kReadPiece, [self](error_code ec, std::size_t) { self->OnRead(ec); });
    }

    void OnRead(error_code ec) {
        if (finished_) return;
        if (ec) {
            return Fail(opened_ ? SocketIoConnectionEnd::Closed : SocketIoConnectionEnd::Failed,
                        "connection lost: " + ec.message());
        }
        if (buffer_.size() > settings_->maxFrameBytes) {
            return Fail(SocketIoConnectionEnd::Failed,
                        "incoming frame over the limit of " + std::to_string(settings_->maxFrameBytes) + " bytes");
        }
        // An unfinished message stays in buffer_ and the next piece is appended, so the size
        // tested above is that of the message so far. A finished one must be consumed before the
        // next begins, or the two would run together.
        if (!ws_->is_message_done()) return ReadNext();
        if (ws_->got_text()) {
            const std::string frame = beast::buffers_to_string(buffer_.data());
            buffer_.consume(buffer_.size());
            HandleFrame(frame);
        } else {
            // Binary attachments belong to binary packets, which this client refuses.
            buffer_.consume(buffer_.size());
        }
        // Handling the frame may have ended the connection, and then no new read may start.
        if (!finished_) ReadNext();
    }

    void HandleFrame(std::string_view frame) {
        if (frame.empty()) {
            LogWarning(kLog, "dropped an empty frame");
            return;
        }
        const std::string_view rest = frame.substr(1);
        // The cast can give a value that has no enumerator; no case matches then, and control
        // reaches the warning after the switch.
        switch (static_cast<EnginePacketType>(frame[0])) {
            case EnginePacketType::Open:
                return HandleOpen(rest);
            case EnginePacketType::Close:
                return Fail(opened_ ? SocketIoConnectionEnd::Closed : SocketIoConnectionEnd::Failed,
                            "the server closed the session");
            case EnginePacketType::Ping:
                if (stage_ == Stage::AwaitOpen) {
                    LogWarning(kLog, "dropped a heartbeat that came before the open packet");
                    return;
                }
                // The answer repeats whatever followed the ping type. The ping also shows that the
                // server is alive, so its deadline starts anew.
                Enqueue(std::string(1, static_cast<char>(EnginePacketType::Pong)) + std::string(rest));
                ArmLiveness();
                return;
            case EnginePacketType::Message:
                return HandleSocketPacket(rest);
            case EnginePacketType::Pong:
            case EnginePacketType::Upgrade:
            case EnginePacketType::Noop:
                return;
        }
        LogWarning(kLog, "dropped a frame of unknown Engine.IO type");
    }

    void HandleOpen(std::string_view json) {
        if (stage_ != Stage::AwaitOpen) {
            LogWarning(kLog, "dropped a repeated open packet");
            return;
        }
        std::string reason;
        const auto open = DecodeEngineOpen(json, &reason);
        if (!open) return Fail(SocketIoConnectionEnd::Failed, "bad open packet: " + reason);
        // v4 liveness: the server pings every interval and allows the timeout for our answer.
        pingWindow_ = std::chrono::milliseconds(std::uint64_t{open->pingIntervalMs} + open->pingTimeoutMs);
        ArmLiveness();
        stage_ = Stage::AwaitConnect;
        Enqueue(EncodeConnectFrame());
    }

    void HandleSocketPacket(std::string_view text) {
        if (stage_ == Stage::AwaitOpen) {
            LogWarning(kLog, "dropped a message that came before the open packet");
            return;
        }
        std::string reason;
        auto packet = DecodeSocketPacket(text, settings_->maxFrameBytes, &reason);
        if (!packet) {
            LogWarning(kLog, "dropped a malformed packet: " + reason);
            return;
        }
        if (packet->nsp != "/") {
            LogWarning(kLog, "dropped a packet for another namespace");
            return;
        }
        switch (packet->type) {
            case SocketPacketType::Connect:
                return HandleConnect(*packet);
            case SocketPacketType::Disconnect:
                return Fail(SocketIoConnectionEnd::Closed, "the server ended the session");
            case SocketPacketType::ConnectError: {
                std::string message = "no reason given";
                if (packet->data && packet->data->is_object() && packet->data->contains("message") &&
                    (*packet->data)["message"].is_string()) {
                    message = Printable((*packet->data)["message"].get_ref<const std::string&>());
                }
                return Fail(SocketIoConnectionEnd::Failed, "the server refused the connection: " + message);
            }
            case SocketPacketType::Event: {
                if (stage_ != Stage::Open) {
                    LogWarning(kLog, "dropped an event that came before the connection was accepted");
                    return;
                }
                auto event = EventFromPacket(*packet, &reason);
                if (!event) {
                    LogWarning(kLog, "dropped a malformed event: " + reason);
                    return;
                }
                // Queued before the event is handed on, so the acknowledgement confirms receipt,
                // not that a handler has run.
                if (packet->ackId) Enqueue(EncodeAckFrame(*packet->ackId));
                listener_.OnConnectionEvent(*this, std::move(*event));
                return;
            }
            case SocketPacketType::Ack:
                return;  // we never ask for acknowledgements
            case SocketPacketType::BinaryEvent:
            case SocketPacketType::BinaryAck:
                LogWarning(kLog, "dropped a binary packet (not supported)");
                return;
        }
    }

    void HandleConnect(const SocketPacket& packet) {
        if (stage_ != Stage::AwaitConnect) {
            LogWarning(kLog, "dropped a repeated connect reply");
            return;
        }
        // Looking up a missing key in a const JSON object is undefined behaviour, hence contains
        // before the index.
        if (!packet.data || !packet.data->is_object() || !packet.data->contains("sid") ||
            !(*packet.data)["sid"].is_string()) {
            return Fail(SocketIoConnectionEnd::Failed, "connect reply without a session id");
        }
        // Stage and flag change before the listener is told, so IsOpen is already true inside
        // OnConnectionOpen. From here on a lost link or a missed heartbeat counts as Closed rather
        // than Failed.
        stage_ = Stage::Open;
        opened_ = true;
        attemptTimer_.cancel();
        listener_.OnConnectionOpen(*this, (*packet.data)["sid"].get<std::string>());
    }

    void ArmLiveness() {
        // Setting a new expiry cancels the pending wait, so only the latest deadline counts. A
        // ping interval of 25,000 ms and a timeout of 20,000 ms give a window of 45,000 ms.
        livenessTimer_.expires_after(pingWindow_);
        auto self = this->shared_from_this();
        livenessTimer_.async_wait([self](error_code ec) {
            // A wait that completed just before it was re-armed must not count as a miss.
            if (ec || self->livenessTimer_.expiry() > net::steady_timer::clock_type::now()) return;
            self->Fail(self->opened_ ? SocketIoConnectionEnd::Closed : SocketIoConnectionEnd::Failed,
                       "no heartbeat from the server");
        });
    }

    void Enqueue(std::string frame) {
        // The total includes the frame being written as well as those behind it. The new frame is
        // the one dropped; what is queued stays in order.
        if (outboxBytes_ + frame.size() > kMaxOutboxBytes) {
            LogWarning(kLog, "dropped an outgoing frame: the send queue is full");
            return;
        }
        outboxBytes_ += frame.size();
        outbox_.push_back(std::move(frame));
        if (!writing_) WriteNext();
    }

    void WriteNext() {
        if (outbox_.empty()) {
            writing_ = false;
            if (closeAfterFlush_) StartClose();
            return;
        }
        writing_ = true;
        ws_->text(true);
        auto self = this->shared_from_this();
        // The stream allows one write at a time, so writing_ marks the one in progress and
        // OnWritten starts the next. The buffer only refers to the string, which therefore stays
        // at the front until completion; push_back on a deque does not move existing elements.
        ws_->async_write(net::buffer(outbox_.front()), [self](error_code ec, std::size_t) { self->OnWritten(ec); });
    }

    void OnWritten(error_code ec) {
        outboxBytes_ -= outbox_.front().size();
        outbox_.pop_front();
        if (ec) {
            // After a failed write the remaining frames cannot be sent, so the queue is emptied.
            // During a shutdown no report is due, and only the transport is closed.
            writing_ = false;
            outbox_.clear();
            outboxBytes_ = 0;
            if (closeAfterFlush_) return CloseTransport();
            return Fail(opened_ ? SocketIoConnectionEnd::Closed : SocketIoConnectionEnd::Failed,
                        "send failed: " + ec.message());
        }
        WriteNext();
    }

    void StartClose() {
        // Cleared so that the close handshake starts once. The transport is closed whatever the
        // result, and the handshake timeout set in OnTlsHandshake bounds the wait for a server
        // that does not answer.
        closeAfterFlush_ = false;
        auto self = this->shared_from_this();
        ws_->async_close(websocket::close_code::normal, [self](error_code) { self->CloseTransport(); });
    }

    void Fail(SocketIoConnectionEnd end, const std::string& reason) {
        if (finished_) return;
        // Makes the first cause win: closing the transport brings errors from pending operations,
        // and those are then ignored. The listener may drop its reference in OnConnectionEnd, but
        // the handler that called Fail still holds one.
        finished_ = true;
        CloseTransport();
        listener_.OnConnectionEnd(*this, end, reason);
    }

    void CloseTransport() {
        // Repeated calls do no harm: cancelling an idle timer has no effect, and the error from
        // closing a closed socket is discarded. Pending operations complete with an error, which
        // releases their shared pointers.
        attemptTimer_.cancel();
        livenessTimer_.cancel();
        resolver_.cancel();
        error_code ignored;
        beast::get_lowest_layer(*ws_).socket().close(ignored);
    }

    std::shared_ptr<const SocketIoConnectionSettings> settings_;
    SocketIoConnectionListener& listener_;
    tcp::resolver resolver_;
    net::steady_timer attemptTimer_;
    net::steady_timer livenessTimer_;
    std::unique_ptr<Ws> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
    std::size_t outboxBytes_ = 0;
    std::chrono::milliseconds pingWindow_{45'000};
    Stage stage_ = Stage::Connecting;
    bool writing_ = false;
    bool closeAfterFlush_ = false;
    // Stays set after the end, so it tells whether the link was ever accepted; IsOpen therefore
    // tests finished_ too.
    bool opened_ = false;
    bool finished_ = false;
};

}  // namespace

std::shared_ptr<SocketIoConnection> MakeSocketIoConnection(boost::asio::io_context& io,
                                                           std::shared_ptr<const SocketIoConnectionSettings> settings,
                                                           SocketIoConnectionListener& listener) {
    // The presence of a TLS context decides, not the address, so the settings must carry one for a
    // secure server.
    if (settings->tls) return std::make_shared<Connection<true>>(io, std::move(settings), listener);
    return std::make_shared<Connection<false>>(io, std::move(settings), listener);
}

}  // namespace platform
