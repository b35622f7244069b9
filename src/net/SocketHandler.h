// The client's one link to the game server: socket.io over a verified secure WebSocket to the address chosen at
// start-up, every game message in the encrypted envelope, a link state with a per-frame reaction, identification
// on "open", an application-level ping every 2 s (the fourth consecutive miss closes the link) and a reconnect
// routine that probes "check" while a login is stored.
// Contract: main thread. Published in SocketHandler::Inst and kept across scene loads. Every request leaves
// through SendData; every message received raises OnSocketResponse once, after the envelope was opened and the
// text parsed within the network limits; what does not open or parse is dropped with one log line and no state
// change. Create is idempotent (it ends the routines and handlers of an earlier run first). Nothing is queued:
// a request sent while the link is down is lost. The socket client is delivered in the engine's pump phase and
// stops after an "open", so the identification goes out before any later message is read.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/CricketEvent.h"
#include "net/SocketState.h"
#include "platform/app/Engine.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"
#include "platform/routine/Routine.h"
#include "platform/socketio/SocketIo.h"

class SocketHandler : public platform::Published<SocketHandler> {
public:
    using Transport = std::function<void(const platform::Json& request)>;

    // Protected-storage key of the session token the server hands out with "user_data".
    static constexpr const char* kSessionTokenKey = "tok";
    // Real seconds of the ping cadence.
    static constexpr float kFirstPingDelay = 5.f;
    static constexpr float kPongWait = 2.f;
    static constexpr float kIdleCheck = 1.f;
    static constexpr int kMaxMissedPongs = 3;

    // The envelope key (32 bytes) and IV (16 bytes), shared with the server; set once before the link is used.
    static inline std::string ENCKEY;
    static inline std::string ENCIV;
    // Raised once for every message received.
    static inline CricketEvent<const platform::Json&> OnSocketResponse;

    // Fields.
    std::unique_ptr<platform::SocketIo> socket;  // made at creation by NetServices
    bool isCanSendRLR = false;
    SocketState socketState = SocketState::None;
    bool isPongReceived = false;
    int pingMissCounter = 0;

    static void RegisterMethods();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void Create();
    void Init();
    void RemoveSocketHandlers();
    void Connect();
    void Close();
    bool IsConnected() const { return IsConnectedState(socketState); }

    // Sends one request {"en": code, "data": {...}} in the envelope.
    void SendData(const platform::Json& obj);
    // Sends a chat message unencrypted.
    void SendChatData(const platform::Json& obj);

    // Base64 of the AES-256-CBC encryption; std::invalid_argument naming "plainText" or "Key" for an empty text,
    // key or IV (or a key or IV of the wrong length).
    static std::string AESEncrypt(std::string_view plainText, std::string_view Key, std::string_view IV);
    // The decrypted text; std::invalid_argument naming "cipherText" or "Key", std::runtime_error when the text is
    // not Base64 or does not decrypt.
    static std::string AESDecrypt(std::string_view cipherText, std::string_view Key, std::string_view IV);

    // Socket handlers.
    void TestOpen(const platform::Json& payload);
    void TestError(const platform::Json& payload);
    void TestClose(const platform::Json& payload);
    void TestResponse(const platform::Json& payload);
    void OnReceivePong(const platform::Json& payload);
    void OnReceiveChat(const platform::Json& payload);

    platform::Routine CheckPingTimeOut();
    platform::Routine CheckAndReConnectSocket();

    // A tap that receives the request objects instead of the link (tests of screens); empty sends for real.
    void SetTransport(Transport transport) { transport_ = std::move(transport); }

private:
    void SetState(SocketState state);
    void Identify();
    void Send(const platform::Json& request, const char* kind);

    Transport transport_;
    platform::RoutineHandle pingRoutine_;
    platform::RoutineHandle reconnectRoutine_;
    platform::HookId pump_ = 0;
    platform::Engine* pumpEngine_ = nullptr;
    double pingSentAt_ = 0.0;
    double pongAt_ = 0.0;
};
