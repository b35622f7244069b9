// The cricket program: loads the settings, opens the player's data folder, sets up the server link (HTTP client,
// socket client, envelope key, social SDK), boots the engine with the game's scenes and runs it in a desktop
// window when there is a display (headless otherwise, or when asked).
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/LocalMatch.h"
#include "app/OnlineMatch.h"
#include "core/Enumerations.h"
#include "core/GS.h"
#include "platform/app/Engine.h"
#include "net/LoginScreen.h"
#include "scenes/NetScenes.h"
#include "net/NetServices.h"
#include "net/SocketHandler.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/sdk/DesktopSocialSdk.h"
#include "platform/settings/EnvelopeKey.h"
#include "platform/socketio/SocketIoClient.h"
#include "platform/web/CurlHttpClient.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/store/DataStores.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "platform/store/ProtectedStore.h"
#include "scenes/GameScenes.h"

#if CRICKET_HAS_WINDOW
#include "platform/audio/AudioBackend.h"
#include "render/DesktopWindow.h"
#include "render/SdlMixerAudioBackend.h"
#endif

namespace {

std::atomic<bool> gInterrupted{false};

void OnInterrupt(int) { gInterrupted.store(true); }

struct Options {
    bool headless = false;
    std::string settingsFile;
    std::string dataDir;
    std::string baseUrl;
    bool log = false;
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    std::optional<std::uint64_t> seed;
    std::string login;
    bool wallClock = false;
    std::string screenshot;
    std::string scene;
    std::string mode;
    int overs = 1;
    std::string bet = "100";
    bool ballLog = false;
};

// Prints the scenes that became active since the last call, one line each.
class SceneReporter {
public:
    explicit SceneReporter(bool enabled) : enabled_(enabled) {}
    void Report() {
        const auto& history = platform::SceneManager::History();
        for (; printed_ < history.size(); ++printed_) {
            if (enabled_) std::printf("scene: %s\n", history[printed_].c_str());
        }
        std::fflush(stdout);
    }

private:
    bool enabled_;
    std::size_t printed_ = 0;
};

// Wires the server link from the settings: verified HTTPS and WebSocket against the configured CA, the
// envelope key from its file, the server addresses and the social identity service. Without a key file the
// link stays off (requests are dropped with a log line) and the rest of the game still runs.
void InstallServerLink(const platform::Settings& settings, platform::Engine& engine) {
    platform::HttpOptions http;
    http.caFile = settings.caFile.string();
    auto client = std::make_shared<platform::CurlHttpClient>(http);
    NetServices::SetHttp(client);
    NetServices::SetAddresses(ServerAddresses{settings.baseUrl, settings.baseUrl, settings.baseUrl});
    NetServices::SetGraphUrl(settings.graphUrl);
    platform::Social::Install(std::make_shared<platform::DesktopSocialSdk>(
        platform::DesktopSocialConfig{.graphUrl = settings.graphUrl, .appId = settings.socialAppId,
                                      .devUser = "desktop-player"},
        client));
    engine.AddPump(&NetServices::PumpAll);

    if (settings.envelopeKeyFile.empty()) {
        std::fprintf(stderr, "cricket: no envelope key file in the settings; the server link is off\n");
        return;
    }
    const platform::LoadedEnvelopeKey key = platform::LoadEnvelopeKey(settings.envelopeKeyFile);
    if (!key) {
        std::fprintf(stderr, "cricket: %s; the server link is off\n", key.error.c_str());
        return;
    }
    SocketHandler::ENCKEY = key.value->key;
    SocketHandler::ENCIV = key.value->iv;
    const std::string caFile = settings.caFile.string();
    NetServices::SetTransportMaker([caFile] {
        platform::SocketIoOptions options;
        options.caFile = caFile;
        // The game's own reconnect routine probes the server first and then resumes the session with "RLR";
        // the socket client's own retries are the slower fallback behind it.
        options.reconnectBaseDelay = std::chrono::seconds(5);
        options.reconnectMaxDelay = std::chrono::seconds(20);
        return std::make_unique<platform::SocketIoClient>(options);
    });
}

// A whole local match against the robot, the local side pressed by the scripted player: a practice match, an
// endless innings or the net practice; one JSON line per ball with --ball-log, then the result line. Game time is
// simulated, so the match runs as fast as it goes.
int PlayLocalMatch(const Options& options) {
    using Halvex::Cricket::Engine::GameMode;
    const GameMode mode = options.mode == "endless"        ? GameMode::Endless
                          : options.mode == "net-practice" ? GameMode::Training
                                                           : GameMode::Practice;
    if (!options.headless) std::printf("cricket: the %s match runs headless.\n", options.mode.c_str());
    // The match keeps its preferences to itself: nothing of the player's own is read or written.
    platform::Prefs::Install(platform::KeyValueStore::InMemory());
    platform::ProtectedStore::Install(platform::KeyValueStore::InMemory());
    const std::uint64_t seed = options.seed.value_or(1);
    platform::Random::Install(std::make_shared<platform::RandomSource>(seed));
    platform::Engine engine(platform::ClockKind::Simulated);
    GameScenes::RegisterAll();
    engine.Boot(GameScenes::kSplash);
    engine.Step(local_match::LocalMatch::kFrameSeconds);

    local_match::LocalMatch match(options.overs, seed, mode);
    if (options.ballLog) {
        match.onBall = [](const local_match::BallRecord& ball) { std::puts(ball.ToJson().dump().c_str()); };
    }
    // Far more than any match of these lengths needs; an endless innings lasts until its tenth wicket.
    const double limit = mode == GameMode::Endless ? 36000.0 : 1800.0 * options.overs + 600.0;
    const local_match::Outcome outcome = match.Play(engine, options.seconds.value_or(limit));
    engine.Quit();
    if (!outcome.finished) {
        std::fprintf(stderr, "cricket: the match found no result in %.0f s of game time\n", outcome.simulatedSeconds);
        return 1;
    }
    if (options.ballLog) std::puts(outcome.ToJson().dump().c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "cricket: %s match played in %.1f s of game time: %s, ended in %s\n", options.mode.c_str(),
                 outcome.simulatedSeconds, outcome.result.c_str(), outcome.scene.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"cricket: a real-time online multiplayer cricket game"};
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_option("--settings", options.settingsFile, "Settings file (JSON)");
    app.add_option("--data-dir", options.dataDir, "Folder of preferences and protected storage");
    app.add_option("--base-url", options.baseUrl, "The game server's HTTP base address, ending in /");
    app.add_flag("--log", options.log, "Print one line per scene entered, and diagnostic lines");
    app.add_option("--seconds", options.seconds, "Stop a headless run after this many simulated seconds")
        ->check(CLI::PositiveNumber);
    app.add_option("--frames", options.frames, "Stop a headless run after this many frames")->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "Seed of the random numbers (a repeatable run)");
    app.add_option("--login", options.login, "Sign in without a player at the login screen (headless runs): guest")
        ->check(CLI::IsMember({"guest"}));
    app.add_flag("--wall-clock", options.wallClock, "Keep real time in a run with a stop (runs against a server)");
    app.add_option("--scene", options.scene,
                   "Development aid: go straight to this scene once the splash has made the kept objects "
                   "(\"Cricket\" plays a one-over local practice match)");
    app.add_option("--screenshot", options.screenshot,
                   "Draw the frames off-screen and write the last one (see --frames) to this PNG file");
    app.add_option("--mode", options.mode,
                   "Play a whole match headless: \"practice\", \"endless\" or \"net-practice\" against the robot, "
                   "\"online\" against the server (with --login guest)")
        ->check(CLI::IsMember({"practice", "endless", "net-practice", "online"}));
    app.add_option("--bet", options.bet, "The bet of an online match")->check(CLI::PositiveNumber);
    app.add_option("--overs", options.overs, "Overs of each innings of that match")->check(CLI::IsMember({1, 3, 5}));
    app.add_flag("--ball-log", options.ballLog, "Print one JSON line per ball of that match, then its result");
    CLI11_PARSE(app, argc, argv);

    platform::SetVerboseLogging(options.log);
    if (options.mode == "practice" || options.mode == "endless" || options.mode == "net-practice") {
        return PlayLocalMatch(options);
    }

    const auto environment = platform::SettingsEnvironment::FromProcess();
    const bool settingsNamed = !options.settingsFile.empty();
    const std::filesystem::path settingsFile =
        settingsNamed ? std::filesystem::path(options.settingsFile) : platform::DefaultSettingsFile(environment);
    platform::LoadedSettings loaded = platform::LoadSettings(settingsFile, settingsNamed, environment);
    if (!loaded) {
        std::fprintf(stderr, "cricket: %s\n", loaded.error.c_str());
        return 2;
    }
    platform::Settings settings = *loaded.settings;
    std::map<std::string, std::string> overrides;
    if (!options.baseUrl.empty()) overrides["baseUrl"] = options.baseUrl;
    if (!options.dataDir.empty()) overrides["dataDir"] = options.dataDir;
    if (const std::string error = platform::ApplySettingsOverrides(settings, overrides); !error.empty()) {
        std::fprintf(stderr, "cricket: %s\n", error.c_str());
        return 2;
    }

    platform::InstallStoresIn(settings.dataDir);
    platform::Device::Install(std::make_shared<platform::DeviceInfo>(
        platform::DeviceConfig{.platform = settings.platform, .version = settings.version}));
    platform::Random::Install(options.seed ? std::make_shared<platform::RandomSource>(*options.seed)
                                           : platform::RandomSource::FromEntropy());

    if (!options.screenshot.empty() && !options.frames) {
        std::fprintf(stderr, "cricket: --screenshot needs --frames N (the frame to write)\n");
        return 2;
    }
#if CRICKET_HAS_WINDOW
    // The window comes before the scenes: their sounds load through the window's mixer.
    std::unique_ptr<render::DesktopWindow> window;
    if (!options.headless || !options.screenshot.empty()) {
        std::string why;
        window = render::DesktopWindow::Open({.hidden = !options.screenshot.empty()}, why);
        if (!window && !options.screenshot.empty()) {
            std::fprintf(stderr, "cricket: cannot draw the screenshot: %s\n", why.c_str());
            return 2;
        }
        if (!window) std::printf("cricket: %s; running headless.\n", why.c_str());
    }
    if (window && options.screenshot.empty()) {
        std::string why;
        if (auto mixer = render::SdlMixerAudioBackend::Open(why)) {
            platform::Audio::SetBackend(std::move(mixer));
        } else {
            std::printf("cricket: %s; the game stays silent.\n", why.c_str());
        }
    }
#else
    if (!options.screenshot.empty()) {
        std::fprintf(stderr, "cricket: this build has no window, so no screenshot\n");
        return 2;
    }
    if (!options.headless) std::puts("cricket: this build has no window; running headless.");
#endif

    // A run with a stop is simulated as fast as it goes, unless asked to keep real time; an open-ended run keeps
    // real time until interrupted.
    const bool bounded = options.seconds.has_value() || options.frames.has_value();
    // A live match keeps the server's pace: real time.
    const bool online = options.mode == "online";
    const bool simulated = bounded && !options.wallClock && !online;
    std::optional<online_match::OnlineMatch> liveMatch;
    if (online) {
        liveMatch.emplace(options.overs, options.bet, options.seed.value_or(1));
        if (options.ballLog) {
            liveMatch->onBall = [](const platform::Json& ball) {
                std::puts(ball.dump().c_str());
                std::fflush(stdout);
            };
        }
    }
    platform::Engine engine(simulated ? platform::ClockKind::Simulated : platform::ClockKind::Wall);
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    InstallServerLink(settings, engine);
#if CRICKET_HAS_WINDOW
    if (window) {
        window->Attach(engine);
        engine.SetTargetFrameRate(60);
    }
#endif
    GameScenes::RegisterAll();
    NetScenes::RegisterAll();
    SceneReporter reporter(options.log);
    engine.Boot(GameScenes::kSplash);
    reporter.Report();
    if (!options.scene.empty()) {
        if (!platform::SceneManager::IsRegistered(options.scene)) {
            std::fprintf(stderr, "cricket: there is no scene \"%s\"\n", options.scene.c_str());
            return 2;
        }
        if (options.scene == GameScenes::kCricket && GS::Inst != nullptr) {
            GS::Inst->StartNewMatch(Halvex::Cricket::Engine::GameMode::Practice, 1);
        }
        platform::SceneManager::LoadScene(options.scene);
    }

    constexpr double kFrameSeconds = 1.0 / 60.0;
    double elapsed = 0.0;
    std::int64_t frames = 0;
    bool signedIn = false;
    while (!gInterrupted.load() && !engine.quitRequested()) {
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && elapsed >= *options.seconds - 1e-9) break;
        if (simulated) {
            engine.Step(kFrameSeconds);
            elapsed += kFrameSeconds;
        } else {
            elapsed += engine.Tick();
        }
        ++frames;
        reporter.Report();
        if (liveMatch) {
            liveMatch->Act();
            if (liveMatch->finished()) break;
        }
        // A headless run signs in once, the first time the login screen is there, as a player would.
        if (options.login == "guest" && !signedIn && LoginScreen::Instance != nullptr) {
            LoginScreen::Instance->LoginWithGuest();
            signedIn = true;
        }
#if CRICKET_HAS_WINDOW
        if (window) {
            if (window->closeRequested()) break;
            window->BetweenFrames();
        }
#endif
    }
    engine.Quit();
    if (liveMatch) {
        if (!liveMatch->finished()) {
            std::fprintf(stderr, "cricket: the online match found no result\n");
            return 1;
        }
        if (options.ballLog) std::puts(liveMatch->result().dump().c_str());
        std::fflush(stdout);
        return 0;
    }
#if CRICKET_HAS_WINDOW
    if (window && !options.screenshot.empty()) {
        std::string why;
        if (!window->SaveScreenshot(options.screenshot, why)) {
            std::fprintf(stderr, "cricket: %s\n", why.c_str());
            return 1;
        }
        std::printf("cricket: wrote frame %lld to %s\n", static_cast<long long>(frames), options.screenshot.c_str());
    }
    window.reset();
    platform::Audio::SetBackend(nullptr);
#endif

    std::printf("cricket: ran %lld frames (%.2f s); active scene \"%s\".\n", static_cast<long long>(frames), elapsed,
                platform::SceneManager::ActiveSceneName().c_str());
    return 0;
}
