/*
 * Runs the start-up as a chain of steps. Start selects BaseURL, PingOnServer repeats until the
 * server answers, and CheckHTTPCall repeats until it has read a usable server choice, which leads
 * to HandleMMode or CheckForVersionUpdate. A version that is new enough goes on to
 * CreateLinkAndLogin; an older one leaves the decision to the pop-up and OnButtonClick. The steps
 * hand their results on through statics, so the order matters: Awake must have set Version, and
 * BaseURL must be chosen, before the server choice is requested.
 */
#include "net/HalvexConfig.h"

#include <charconv>
#include <optional>

#include "core/GS.h"
#include "net/Loading.h"
#include "net/LoginProcess.h"
#include "net/NetServices.h"
#include "net/NetworkPreLoader.h"
#include "net/SocketHandler.h"
#include "net/TimerController.h"
#include "net/VersionUpdate.h"
#include "platform/device/Device.h"
#include "platform/json/Fields.h"
#include "platform/json/ParseText.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/web/HttpRequest.h"

namespace {

constexpr const char* kLog = "HalvexConfig";
// Maintenance that reports no time left is asked about again after this many seconds.
constexpr float kMaintenanceRecheckSeconds = 3.f;

// These names must match the texts OnChooseConnectionType compares with. A value outside the enum
// gives an empty text, which leaves BaseURL as it was.
const char* ServerTypName(HalvexConfig::ServerTyp typ) {
    switch (typ) {
        case HalvexConfig::ServerTyp::Local:
            return "Local";
        case HalvexConfig::ServerTyp::Dev:
            return "Dev";
        case HalvexConfig::ServerTyp::Live:
            return "Live";
    }
    return "";
}

void ShowBanner() {
    if (NetworkPreLoader* banner = NetworkPreLoader::Inst) banner->ShowConnetionError();
}

// The values of the server-choice reply, read in order; a missing or unparsable key throws a field error.
// True when the reply announces maintenance.
bool ReadServerChoice(const platform::Json& reply) {
    ServerConfig& config = HalvexConfig::_serverConfig;
    config.m_Mode = platform::ReadBool(reply, "m_mode");
    // Under maintenance only RemoveAfter is needed; host, port and the version keys may be absent
    // from the reply.
    if (config.m_Mode) {
        config.removeAfter = platform::ReadInt(reply, "RemoveAfter");
        return true;
    }
    const std::string host = platform::ReadText(reply, "host");
    const int port = platform::ReadInt(reply, "port");
    // These characters would change how the address is split: with "a/b" as host, the port would
    // land in the path. The error thrown makes CheckHTTPCall ask again.
    if (host.empty() || host.find_first_of("/?#@ ") != std::string::npos) {
        throw platform::FieldError("host", "is not a host name");
    }
    if (port < 1 || port > 65535) throw platform::FieldError("port", "is out of range");
    // Each platform reads only its own keys, so a reply lacking the other platform's values is
    // still usable. Everything but iOS takes the Android branch, in line with ChooseServerUrl.
    if (platform::Device::Platform() == platform::PlatformKind::IOS) {
        config.IV = platform::ReadFloat(reply, "IV");
        config.IFDNV = platform::ReadBool(reply, "IFDNV");
        config.m_Mode = platform::ReadBool(reply, "m_mode");
        HalvexConfig::RateME_iOS = platform::ReadText(reply, "RATEME_IOS");
    } else {
        config.AV = platform::ReadFloat(reply, "AV");
        config.AFDNV = platform::ReadBool(reply, "AFDNV");
        config.m_Mode = platform::ReadBool(reply, "m_mode");
        HalvexConfig::RateME_Android = platform::ReadText(reply, "RATEME_ANDROID");
    }
    // Written only after every key has been read, so a reply that throws leaves the previous
    // ServerUrl. EIO=4 is the Engine.IO protocol revision, and the transport parameter asks for
    // WebSocket from the start.
    HalvexConfig::ServerUrl = "wss://" + host + ":" + std::to_string(port) + "/socket.io/?EIO=4&transport=websocket";
    return false;
}

void CreateLinkAndLogin(float loginDelay) {
    if (SocketHandler* socket = SocketHandler::Inst) {
        socket->Create();
    } else {
        platform::LogWarning(kLog, "no socket handler; the link is not set up");
    }
    if (LoginProcess* login = LoginProcess::Inst) {
        if (loginDelay > 0.f) {
            // The method is named by text here, so renaming CheckAndLogin means changing this
            // string too.
            login->Invoke("CheckAndLogin", loginDelay);
        } else {
            login->CheckAndLogin();
        }
    }
}

}  // namespace

void HalvexConfig::Awake() {
    platform::DontDestroyOnLoad(gameObject());
    SetDeviceType();
    // A version like "1.7" is usable, while "1.2.3" is not one number and becomes 0, which the
    // version gate treats as older than any positive minimum.
    const std::optional<float> version = platform::ParseFloat(platform::Device::Version());
    if (!version) platform::LogWarning(kLog, "the application version is not one decimal number; using 0");
    Version = version.value_or(0.f);
    // Written only when absent, so a value stored by an earlier run survives.
    if (!platform::Prefs::HasKey("TUT")) platform::Prefs::SetString("TUT", "ON");
}

void HalvexConfig::Start() {
    // The config is static and outlives the component, so values from an earlier start are cleared
    // before the probe begins.
    _serverConfig = ServerConfig{};
    OnChooseConnectionType(ServerTypName(serverTyp));
}

void HalvexConfig::SetDeviceType() {
    switch (platform::Device::Platform()) {
        case platform::PlatformKind::Android:
            deviceTyp = "android";
            break;
        case platform::PlatformKind::IOS:
            deviceTyp = "ios";
            break;
        case platform::PlatformKind::Other:
            deviceTyp = "dec";
            break;
    }
    deviceUniqueIdentifier = platform::Device::UniqueIdentifier();
}

void HalvexConfig::OnChooseConnectionType(const std::string& arg) {
    const ServerAddresses& addresses = NetServices::Addresses();
    if (arg == "Local") {
        BaseURL = addresses.local;
    } else if (arg == "Dev") {
        BaseURL = addresses.dev;
    } else if (arg == "Live") {
        BaseURL = addresses.live;
    }
    StartCoroutine(PingOnServer());
}

platform::Routine HalvexConfig::PingOnServer() {
    while (true) {
        if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
        platform::HttpRequestHandle request = NetServices::Http().Get(BaseURL + "check");
        // The reference stays valid while the routine is suspended because request lives in the
        // coroutine's own frame until the loop turn ends.
        co_await platform::WaitFor{[&request] { return request->done(); }};
        // Any answer without an error counts as reachable; the body is not read.
        if (!request->error()) break;
        platform::LogInfo(kLog, "the server does not answer its check; trying again");
        if (GS* gs = GS::Inst) gs->userCurstate = Halvex::Cricket::Engine::UserCurSatus::None;
        if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
        if (NetworkPreLoader* banner = NetworkPreLoader::Inst) banner->OnNwConnetionSlow();
        co_await platform::WaitForSeconds{kRetrySeconds};
    }
    if (LoginProcess* login = LoginProcess::Inst) login->InitFB();
    StartCoroutine(CheckHTTPCall());
}

std::string HalvexConfig::VersionText() {
    char text[32];
    // The shortest form of a float fits well within 32 characters, so the error code is not
    // checked. to_chars adds no terminator, hence the string is built from the two pointers.
    const auto written = std::to_chars(text, text + sizeof text, Version);
    return std::string(text, written.ptr);
}

std::string HalvexConfig::ChooseServerUrl() {
    // The other platform kinds ask as "android", although their deviceTyp is "dec".
    const char* det = platform::Device::Platform() == platform::PlatformKind::IOS ? "ios" : "android";
    return BaseURL + "chooseServer?det=" + det + "&v=" + VersionText();
}

platform::Routine HalvexConfig::CheckHTTPCall() {
    bool maintenance = false;
    while (true) {
        platform::HttpRequestHandle request = NetServices::Http().Get(ChooseServerUrl());
        co_await platform::WaitFor{[&request] { return request->done(); }};
        // Only a completely read reply leaves the loop. A failed request, a body that is not an
        // object and a bad key all fall through to the banner and the wait.
        if (!request->error()) {
            platform::ParsedJson reply = platform::ParseNetworkJson(request->body());
            if (reply && reply.value->is_object()) {
                try {
                    maintenance = ReadServerChoice(*reply.value);
                    break;
                } catch (const platform::FieldError& error) {
                    platform::LogWarning(kLog, std::string("the server choice is unusable: ") + error.what());
                }
            } else {
                platform::LogWarning(kLog, "the server choice is not a JSON object");
            }
        } else {
            platform::LogInfo(kLog, "the server choice failed; trying again");
        }
        ShowBanner();
        co_await platform::WaitForSeconds{kRetrySeconds};
    }
    if (maintenance) {
        HandleMMode(_serverConfig.removeAfter);
    } else {
        CheckForVersionUpdate();
    }
}

void HalvexConfig::HandleMMode(int sec) {
    if (sec > 0) {
        if (TimerController* timers = TimerController::Inst) {
            // Stopped first, so a repeated maintenance reply replaces the running countdown
            // instead of adding a second one.
            timers->StopMModeTimer();
            timers->StartMMRTimer(sec);
        }
    } else {
        // Nothing would ever run the start-up again: ask once more a little later.
        StartCoroutine(RerunProbeAfter(kMaintenanceRecheckSeconds));
    }
    // Asked again while the login scene shows (maintenance without time left), the scene stays as it is.
    GS* gs = GS::Inst;
    if (gs && platform::SceneManager::ActiveSceneName() != "Login") gs->LoadNextScene("Login");
}

platform::Routine HalvexConfig::RerunProbeAfter(float seconds) {
    co_await platform::WaitForSeconds{seconds};
    // Goes back to the probe rather than to the server choice, so reachability is tested again
    // first; BaseURL still holds the earlier selection.
    StartCoroutine(PingOnServer());
}

void HalvexConfig::CheckForVersionUpdate() {
    switch (platform::Device::Platform()) {
        case platform::PlatformKind::IOS:
            // An equal version passes: 1.7 against a minimum of 1.7 goes on to the login, while
            // 1.6 brings up the pop-up and start-up waits for a button.
            if (Version < _serverConfig.IV) {
                if (VersionUpdate* popup = VersionUpdate::Inst) popup->Show(_serverConfig.IFDNV);
            } else {
                CreateLinkAndLogin(1.f);
            }
            break;
        case platform::PlatformKind::Android:
            if (Version < _serverConfig.AV) {
                if (VersionUpdate* popup = VersionUpdate::Inst) popup->Show(_serverConfig.AFDNV);
            } else {
                // No delay here, so the login check runs within this call; on iOS it follows a
                // second later.
                CreateLinkAndLogin(0.f);
            }
            break;
        case platform::PlatformKind::Other:
            platform::LogWarning(kLog, "the version gate does not know this platform kind; start-up stops here");
            break;
    }
}

void HalvexConfig::OnButtonClick(const std::string& arg) {
    if (arg == "update") {
        const bool ios = platform::Device::Platform() == platform::PlatformKind::IOS;
        // Returns without hiding the pop-up or logging in, so the choice is still there when the
        // player comes back from the store.
        platform::Device::OpenURL(ios ? RateME_iOS : RateME_Android);
        return;
    }
    CreateLinkAndLogin(1.f);
    if (VersionUpdate* popup = VersionUpdate::Inst) popup->Hide();
}

// Repeats the initial values of the mutable statics, including those inherited from ConfigValues,
// so a static added later needs a line here as well. The stored "TUT" preference and the scene's
// own fields are not touched.
void HalvexConfig::ResetValues() {
    deviceTyp = "dec";
    deviceUniqueIdentifier.clear();
    Version = 0.f;
    BaseURL.clear();
    _serverConfig = ServerConfig{};
    ServerUrl.clear();
    RateME_Android.clear();
    RateME_iOS.clear();
    FBLIKE.clear();
    MoreApps_Android.clear();
    MoreApps_iOS.clear();
    FBShareBaner.clear();
    S3URL.clear();
    robotDress.clear();
    COIN_PER_INTERVEL = 0;
    COIN_INTERVAL_COUNT = 0;
    INVITE_FRIEND_BONUS = 0;
    COIN_COLLECT_INTERVAL = 0;
    SIX_PROB = 0;
}
