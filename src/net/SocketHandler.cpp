/*
 * Keeps the encrypted socket link to the server alive and moves messages across it. Transport
 * events set a state, and Update acts on it each frame: it shows the lost-connection banner,
 * identifies the client after an open, or restores the sound. Outgoing requests are sealed and
 * emitted, while incoming ones are opened, parsed and raised to the subscribers of
 * OnSocketResponse. Two routines started by Create watch the link: one measures pings and closes a
 * silent socket, the other probes the server over HTTP and reconnects. Awake must run before
 * Create, because it makes the transport.
 */
#include "net/SocketHandler.h"

#include <stdexcept>

#include "core/GS.h"
#include "core/SoundManager.h"
#include "net/Envelope.h"
#include "net/HalvexConfig.h"
#include "net/Loading.h"
#include "net/LoginProcess.h"
#include "net/NetServices.h"
#include "net/NetworkCheck.h"
#include "net/NetworkPreLoader.h"
#include "net/SocketEventManager.h"
#include "platform/crypto/Aes.h"
#include "platform/json/Fields.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/web/HttpRequest.h"

namespace {

constexpr const char* kLog = "link";
// RemoveSocketHandlers walks this list, so it must name every event that Init subscribes to; one
// left out would keep its old handler after a second Create.
constexpr const char* kEvents[] = {"open", "error", "close", "res", "pong", "chat"};

std::string CodeOf(const platform::Json& obj) {
    return platform::Has(obj, "en") ? platform::TextOf(obj["en"]) : std::string("?");
}

}  // namespace

void SocketHandler::RegisterMethods() {
    platform::Methods::Register<SocketHandler>("Close", &SocketHandler::Close);
}

void SocketHandler::Awake() {
    platform::DontDestroyOnLoad(gameObject());
    isCanSendRLR = false;
    socketState = SocketState::None;
    socket = NetServices::MakeTransport();
    if (!socket) platform::LogInfo(kLog, "no socket client is configured; the server link stays off");
    if (platform::Engine* engine = platform::Engine::Current()) {
        pumpEngine_ = engine;
        // The callback captures this object, so the hook must be removed before the object goes;
        // OnDestroy does that.
        pump_ = engine->AddPump([this] {
            if (socket) socket->Poll();
        });
    }
}

void SocketHandler::OnDestroy() {
    // The saved engine is compared with the current one before use, because it may be gone by now;
    // the pointer is not followed unless both match.
    if (pumpEngine_ != nullptr && pumpEngine_ == platform::Engine::Current()) pumpEngine_->RemoveHook(pump_);
    pumpEngine_ = nullptr;
    RemoveSocketHandlers();
}

void SocketHandler::OnApplicationQuit() {
    Close();
}

void SocketHandler::SetState(SocketState state) {
    // Repeated events in the same state return here, so the log shows changes and not every
    // message.
    if (state == socketState) return;
    socketState = state;
    platform::LogInfo(kLog, std::string("state ") + SocketStateName(state));
}

void SocketHandler::Create() {
    if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
    // A Close or Error left from an earlier run would make the new reconnect routine probe at
    // once, and Update show the banner.
    SetState(SocketState::None);
    // A second run (after maintenance) replaces the first: one set of handlers and routines only.
    StopCoroutine(pingRoutine_);
    StopCoroutine(reconnectRoutine_);
    RemoveSocketHandlers();
    if (socket) {
        // Only prepares the address; Connect opens the socket. An unusable address is logged, and
        // the handlers and routines are set up all the same.
        if (!socket->SetAddress(HalvexConfig::ServerUrl) || !socket->Prepare()) {
            platform::LogWarning(kLog, "the socket address from the server choice is unusable");
        }
    }
    Init();
    pingRoutine_ = StartCoroutine(CheckPingTimeOut());
    reconnectRoutine_ = StartCoroutine(CheckAndReConnectSocket());
}

void SocketHandler::Init() {
    if (!socket) return;
    // The callbacks capture this object, which is why OnDestroy takes them off the socket again.
    socket->On("open", [this](const platform::Json& payload) { TestOpen(payload); });
    socket->On("error", [this](const platform::Json& payload) { TestError(payload); });
    socket->On("close", [this](const platform::Json& payload) { TestClose(payload); });
    socket->On("res", [this](const platform::Json& payload) { TestResponse(payload); });
    socket->On("pong", [this](const platform::Json& payload) { OnReceivePong(payload); });
    socket->On("chat", [this](const platform::Json& payload) { OnReceiveChat(payload); });
}

void SocketHandler::RemoveSocketHandlers() {
    if (!socket) return;
    for (const char* event : kEvents) socket->Off(event);
}

void SocketHandler::Connect() {
    if (IsConnected()) return;
    if (!socket) {
        platform::LogWarning(kLog, "no socket client; cannot connect");
        return;
    }
    socket->Connect();
}

void SocketHandler::Close() {
    if (!IsConnected() || !socket) return;
    socket->Close();
}

void SocketHandler::Update() {
    switch (socketState) {
        case SocketState::Close:
        case SocketState::Error:
            // Runs every frame while the link is down; the banner ignores repeated calls, so no
            // counter is needed here.
            if (NetworkPreLoader* banner = NetworkPreLoader::Inst) {
                if (SoundManager* sound = SoundManager::Inst) sound->MuteOnNwkError();
                banner->OnNwConnetionSlow();
            }
            break;
        case SocketState::Connecting:
            // Marks the coming open as a reconnect, so Identify resumes the session instead of
            // starting a login.
            isCanSendRLR = true;
            break;
        case SocketState::Open:
            // Leaving Open right after this call makes the identification go out once per open:
            // the next frame finds SignUp and does nothing.
            Identify();
            SetState(SocketState::SignUp);
            break;
        case SocketState::Running:
            if (SoundManager* sound = SoundManager::Inst) sound->UnMuteOnNwJoin();
            break;
        case SocketState::None:
        case SocketState::CallRLR:
        case SocketState::SignUp:
        case SocketState::Logout:
            break;
    }
}

void SocketHandler::Identify() {
    const std::string userId = GS::Inst && GS::Inst->userInfo ? GS::Inst->userInfo->ID : std::string();
    const LoginProcess* login = LoginProcess::Inst;
    // A reconnect uses "RLR" or, without a user id, the stored Session; a first connect uses the
    // LoginType chosen at login. The flag is cleared at once, so it serves one open.
    if (isCanSendRLR) {
        // The reconnect routine's probe led here: resume the session when the profile is known.
        isCanSendRLR = false;
        if (!userId.empty()) {
            Send(SocketEventManager::RLR(), "identify");
            return;
        }
        const std::string session = login ? login->Session : std::string();
        if (session == "FB") Send(SocketEventManager::FBSignup(), "identify");
        if (session == "GUEST") Send(SocketEventManager::GuestSignUp(), "identify");
        return;
    }
    const std::string kind = login ? login->LoginType : std::string();
    if (kind == "FB") Send(SocketEventManager::FBSignup(), "identify");
    if (kind == "GUEST") Send(SocketEventManager::GuestSignUp(), "identify");
}

void SocketHandler::Send(const platform::Json& request, const char* kind) {
    platform::LogInfo(kLog, std::string(kind) + " " + CodeOf(request));
    SendData(request);
}

void SocketHandler::SendData(const platform::Json& obj) {
    // A set transport_ takes the request as built and replaces both the sealing and the socket.
    if (transport_) {
        transport_(obj);
        return;
    }
    if (!socket) {
        platform::LogWarning(kLog, "no server link; request " + CodeOf(obj) + " dropped");
        return;
    }
    std::string cipher;
    try {
        // The whole request becomes one cipher text and travels as {"data": cipher} under the
        // event "req"; the code stays readable just in the local log.
        cipher = AESEncrypt(platform::CompactPrint(obj), ENCKEY, ENCIV);
    } catch (const std::invalid_argument& error) {
        platform::LogWarning(kLog, "request " + CodeOf(obj) + " not sealed (" + error.what() + "); dropped");
        return;
    }
    platform::Json payload = platform::Json::object();
    payload["data"] = std::move(cipher);
    socket->Emit("req", payload);
}

void SocketHandler::SendChatData(const platform::Json& obj) {
    if (transport_) {
        transport_(obj);
        return;
    }
    if (socket) socket->Emit("chat", obj);
}

namespace {

// The argument errors of the envelope's AES calls, named as the game names them.
void RequireAesArguments(std::string_view text, std::string_view key, std::string_view iv, const char* textName) {
    // A bad key and a bad IV give the same error name, "Key"; an empty text is reported under the
    // name the caller passes.
    switch (platform::CheckAesArguments(text, key, iv)) {
        case platform::AesArgumentError::EmptyText:
            throw std::invalid_argument(textName);
        case platform::AesArgumentError::BadKey:
        case platform::AesArgumentError::BadIv:
            throw std::invalid_argument("Key");
        case platform::AesArgumentError::None:
            break;
    }
}

}  // namespace

std::string SocketHandler::AESEncrypt(std::string_view plainText, std::string_view Key, std::string_view IV) {
    RequireAesArguments(plainText, Key, IV, "plainText");
    std::optional<std::string> sealed = Envelope::SealText(plainText, Key, IV);
    // The arguments have passed the check by now, so an empty result means that sealing itself
    // failed; SendData catches this type and drops the request.
    if (!sealed) throw std::invalid_argument("Key");
    return std::move(*sealed);
}

std::string SocketHandler::AESDecrypt(std::string_view cipherText, std::string_view Key, std::string_view IV) {
    RequireAesArguments(cipherText, Key, IV, "cipherText");
    std::optional<std::string> plain = Envelope::OpenText(cipherText, Key, IV);
    // A different type from the argument errors above, so TestResponse catches std::exception to
    // cover both.
    if (!plain) throw std::runtime_error("the cipher text is not Base64 or does not decrypt");
    return std::move(*plain);
}

void SocketHandler::TestOpen(const platform::Json& /*payload*/) {
    // Just records the state; the identification goes out from the next Update, not from inside
    // the socket's callback.
    SetState(SocketState::Open);
}

void SocketHandler::TestError(const platform::Json& /*payload*/) {
    SetState(SocketState::Error);
}

void SocketHandler::TestClose(const platform::Json& /*payload*/) {
    SetState(SocketState::Close);
}

void SocketHandler::TestResponse(const platform::Json& payload) {
    // A payload without "data" gives an empty text, which AESDecrypt rejects, so it is dropped by
    // the same path as a message that does not decrypt.
    const std::string cipher = platform::Has(payload, "data") ? platform::TextOf(payload["data"]) : std::string();
    std::string plain;
    try {
        plain = AESDecrypt(cipher, ENCKEY, ENCIV);
    } catch (const std::exception& error) {
        platform::LogWarning(kLog, std::string("a message that does not open was dropped: ") + error.what());
        return;
    }
    // Set once the text has opened and before it is parsed: a message that decrypts proves the
    // link works even if its JSON is then refused. Subscribers already see Running.
    SetState(SocketState::Running);
    platform::ParsedJson message = platform::ParseNetworkJson(plain);
    if (!message || !message.value->is_object()) {
        platform::LogWarning(kLog, "a message that is not a JSON object within the limits was dropped");
        return;
    }
    OnSocketResponse.Raise(*message.value);
}

void SocketHandler::OnReceivePong(const platform::Json& /*payload*/) {
    SetState(SocketState::Running);
    isPongReceived = true;
    // Taken on arrival, because the ping routine looks at the result only after its full wait. A
    // ping at 10.0 s with a pong at 10.25 s gives 0.25 s, however long that wait is.
    pongAt_ = platform::Time::realtimeSinceStartupAsDouble();
    if (NetworkPreLoader* banner = NetworkPreLoader::Inst) banner->OnNwConnected();
}

void SocketHandler::OnReceiveChat(const platform::Json& payload) {
    if (!platform::Has(payload, "data") || !payload["data"].is_object()) {
        platform::LogWarning(kLog, "a chat message without a message object was dropped");
        return;
    }
    // Chat messages reach the same subscribers as decrypted replies, so they are looked up by "en"
    // in the same table.
    OnSocketResponse.Raise(payload["data"]);
}

platform::Routine SocketHandler::CheckPingTimeOut() {
    co_await platform::WaitForSecondsRealtime{kFirstPingDelay};
    while (true) {
        if (!IsConnected()) {
            co_await platform::WaitForSecondsRealtime{kIdleCheck};
            continue;
        }
        // Cleared before the ping leaves; cleared afterwards, a pong handled during the call would
        // be lost and counted as a miss.
        isPongReceived = false;
        pingSentAt_ = platform::Time::realtimeSinceStartupAsDouble();
        if (socket) socket->Emit("ping", platform::Json::object());
        co_await platform::WaitForSecondsRealtime{kPongWait};
        if (isPongReceived) {
            pingMissCounter = 0;
            NetworkCheck::RespTime = static_cast<float>(pongAt_ - pingSentAt_);
        } else {
            NetworkCheck::RespTime = NetworkCheck::kUnansweredPing;
            // The count rises before the comparison, so with a limit of 3 the fourth miss in a row
            // closes the link. One answered ping sets it back to 0.
            if (++pingMissCounter > kMaxMissedPongs) {
                pingMissCounter = 0;
                platform::LogInfo(kLog, "four pings without a pong; closing");
                Close();
            }
        }
    }
}

platform::Routine SocketHandler::CheckAndReConnectSocket() {
    while (true) {
        if (platform::Prefs::GetString("SSN", "").empty()) {
            // Without a stored login there is no session to resume, so the next open must take the
            // first-login path in Identify.
            isCanSendRLR = false;
            co_await platform::WaitForSeconds{1.f};
            continue;
        }
        // Connecting is not a down state, so after an attempt the routine waits until the socket
        // reports Close or Error again before it probes anew.
        if (socketState != SocketState::Close && socketState != SocketState::Error) {
            co_await platform::WaitForSecondsRealtime{1.f};
            continue;
        }
        // During maintenance no probe is sent; the flag is read again every second.
        if (HalvexConfig::_serverConfig.m_Mode) {
            co_await platform::WaitForSecondsRealtime{1.f};
            continue;
        }
        co_await platform::WaitForSecondsRealtime{0.5f};
        platform::HttpRequestHandle request = NetServices::Http().Get(HalvexConfig::BaseURL + "check");
        // The lambda may refer to the local handle because the coroutine's frame keeps it alive
        // while the routine is suspended.
        co_await platform::WaitFor{[&request] { return request->done(); }};
        // A late answer must not pull down a socket that came back by itself (and identified) meanwhile.
        const bool stillDown = socketState == SocketState::Close || socketState == SocketState::Error;
        if (!request->error() && stillDown) {
            // Set before Connect, so an open or error raised during that call is not overwritten
            // by Connecting.
            SetState(SocketState::Connecting);
            // Set here as well as in Update, because the open may arrive before a frame has seen
            // Connecting.
            isCanSendRLR = true;
            Connect();
        }
        // After a failed probe the next one starts 3.5 s after the answer: this wait plus the half
        // second above.
        co_await platform::WaitForSecondsRealtime{3.f};
    }
}
