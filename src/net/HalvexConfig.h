// Start-up against the game server and the configuration values that come from the server or the build: the
// reachability probe "check" (retried every 3 s behind the connection banner), the social SDK start, the server
// choice (retried the same way, also when its reply lacks a key), the maintenance hand-off, the version gate that
// sets up the link and resumes the stored login, and the buttons of the update pop-up.
// Contract: main thread. Published in HalvexConfig::Inst and kept across scene loads. The values are statics so
// that every screen reads them whether or not the component exists; ResetValues puts them back (tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ConfigValues.h"
#include "net/ServerConfig.h"
#include "platform/object/Published.h"
#include "platform/routine/Routine.h"

class HalvexConfig : public platform::Published<HalvexConfig>, public ConfigValues {
public:
    enum class ServerTyp : std::int32_t { Local = 0, Dev = 1, Live = 2 };

    // Seconds between start-up retries of the probe and of the server choice.
    static constexpr float kRetrySeconds = 3.f;

    // Set in the scene.
    std::string BuildVersion;
    ServerTyp serverTyp = ServerTyp::Local;

    static inline const std::string GameName = "Cricket";
    static inline std::string deviceTyp = "dec";
    static inline const std::string DEVICE_TOKEN = "";
    static inline std::string deviceUniqueIdentifier;
    static inline float Version = 0.f;
    static inline std::string BaseURL;
    static inline ServerConfig _serverConfig;
    static inline std::string ServerUrl;
    static inline std::string RateME_Android;
    static inline std::string RateME_iOS;
    static inline std::string FBLIKE;
    static inline std::string MoreApps_Android;
    static inline std::string MoreApps_iOS;
    static inline std::string FBShareBaner;
    static inline int COIN_PER_INTERVEL = 0;
    static inline int COIN_INTERVAL_COUNT = 0;
    static inline int INVITE_FRIEND_BONUS = 0;
    static inline int COIN_COLLECT_INTERVAL = 0;
    static inline int SIX_PROB = 0;

    void Awake() override;
    void Start() override;

    // deviceTyp by platform ("android", "ios", "dec") and the device's unique identifier.
    static void SetDeviceType();
    // "Local", "Dev" or "Live" selects BaseURL (any other text leaves it), then the probe starts.
    void OnChooseConnectionType(const std::string& arg);
    platform::Routine PingOnServer();
    platform::Routine CheckHTTPCall();
    void HandleMMode(int sec);
    void CheckForVersionUpdate();
    // The update pop-up's buttons: "update" opens the store page, anything else goes on without updating.
    void OnButtonClick(const std::string& arg);

    // The server-choice address for this platform and version.
    static std::string ChooseServerUrl();
    // The application version as the shortest decimal text that reads back as the same float ("1.7").
    static std::string VersionText();

    static void ResetValues();

private:
    // Starts the probe again a little later (maintenance that reports no time left).
    platform::Routine RerunProbeAfter(float seconds);
};
