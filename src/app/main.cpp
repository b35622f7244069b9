// The cricket program: loads the settings, opens the player's data folder, sets up the server link (HTTP client,
// socket client, envelope key, social SDK), boots the engine with the game's scenes and runs it in a desktop
// window when there is a display (headless otherwise, or when asked).
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/FriendPlay.h"
#include "app/KitReport.h"
#include "app/LocalMatch.h"
#include "app/MatchMoments.h"
#include "app/MatchStats.h"
#include "app/OnlineMatch.h"
#include "app/SceneDump.h"
#include "app/SocialScript.h"
#include "core/CricketEventManager.h"
#include "core/Enumerations.h"
#include "core/GS.h"
#include "net/LoginScreen.h"
#include "net/NetServices.h"
#include "net/SocketHandler.h"
#include "platform/app/Engine.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/DesktopSocialSdk.h"
#include "platform/settings/EnvelopeKey.h"
#include "platform/settings/Settings.h"
#include "platform/socketio/SocketIoClient.h"
#include "platform/store/DataStores.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "platform/store/ProtectedStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/web/CurlHttpClient.h"
#include "scenes/GameScenes.h"
#include "scenes/NetScenes.h"

#if CRICKET_HAS_WINDOW
#include "app/WindowLoader.h"
#include "platform/audio/AudioBackend.h"
#include "render/WindowModule.h"
#endif

namespace {

std::atomic<bool> gInterrupted{false};

void OnInterrupt(int) {
    gInterrupted.store(true);
}

// SIGINT and SIGTERM end the run through its normal end (the engine's quit, the link closed, every thread joined)
// from the next frame on. The handler is taken back at once, so a second signal ends a run that does not stop.
void HandleInterrupts() {
    struct sigaction action {};
    action.sa_handler = &OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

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
    std::string screenshotAt;
    std::int64_t screenshotEvery = 0;
    std::string dumpScene;
    int overs = 1;
    std::string bet = "100";
    bool ballLog = false;
    bool idleBowler = false;
    std::optional<int> leaveAfter;
    bool rejoin = false;
    std::string rematch;
    int stats = 0;
    std::string timing = "random";
    friend_play::Parts friendPlay;  // a test tool (app/FriendPlay.h)
    std::vector<std::string> taps;
    // The social script (a test tool, app/SocialScript.h): a file of steps, or steps given one by one.
    std::string socialScript;
    std::vector<std::string> socialSteps;
};

// The social script's steps from --social-script and then --social-step; false with a message when one is wrong.
bool LoadSocialSteps(const Options& options, std::vector<social_script::Step>& steps) {
    std::string text;
    if (!options.socialScript.empty()) {
        std::ifstream file(options.socialScript);
        if (!file) {
            std::fprintf(stderr, "cricket: cannot read the social script %s\n", options.socialScript.c_str());
            return false;
        }
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        text += "\n";
    }
    for (const std::string& step : options.socialSteps) text += step + "\n";
    std::string error;
    if (!social_script::ParseSteps(text, steps, error)) {
        std::fprintf(stderr, "cricket: social script: %s\n", error.c_str());
        return false;
    }
    return true;
}

// Presses the named buttons one after another, as a player would: each once it has been on screen and pressable
// for a second (and at least a second after the previous press). Each press prints "tap: NAME".
class ScriptedTaps {
public:
    explicit ScriptedTaps(std::vector<std::string> names) : names_(std::move(names)) {}
    void Step(double elapsed) {
        if (next_ >= names_.size() || elapsed - lastTap_ < 1.0) return;
        platform::GameObject* object = platform::GameObject::Find(names_[next_]);
        auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
        if (button == nullptr || !button->IsInteractable()) {
            seenAt_.reset();
            return;
        }
        if (!seenAt_) seenAt_ = elapsed;
        if (elapsed - *seenAt_ < 1.0) return;
        seenAt_.reset();
        std::printf("tap: %s\n", names_[next_].c_str());
        std::fflush(stdout);
        button->Press();
        lastTap_ = elapsed;
        ++next_;
    }

private:
    std::vector<std::string> names_;
    std::size_t next_ = 0;
    double lastTap_ = 0.0;
    std::optional<double> seenAt_;
};

// --dump-scene: the shapes drawn at frame `frame`, added to the file (which each run starts empty).
void DumpScene(const std::string& file, std::int64_t frame) {
    std::FILE* out = std::fopen(file.c_str(), "a");
    if (out == nullptr) {
        std::fprintf(stderr, "cricket: cannot write the scene dump %s\n", file.c_str());
        return;
    }
    std::fprintf(out, "frame %lld\n", static_cast<long long>(frame));
    scene_dump::Write(out);
    std::fclose(out);
}

#if CRICKET_HAS_WINDOW
// A window from the window's module, loaded the first time one is asked for.
std::unique_ptr<render::Window> OpenWindow(const render::WindowOptions& options, std::string& error) {
    const render::WindowModule* module = window_loader::Load(error);
    return module ? module->openWindow(options, error) : nullptr;
}

// --screenshot-every: the frame just drawn to FILE-N.png beside --screenshot FILE.png, and its shapes to the dump.
void ShootBetween(const render::Window& window, const Options& options, std::int64_t frame) {
    std::string file = options.screenshot;
    const std::size_t dot = file.rfind('.');
    const std::string suffix = "-" + std::to_string(frame);
    file = dot == std::string::npos ? file + suffix : file.substr(0, dot) + suffix + file.substr(dot);
    std::string why;
    if (!window.SaveScreenshot(file, why)) {
        std::fprintf(stderr, "cricket: %s\n", why.c_str());
        return;
    }
    std::printf("cricket: wrote frame %lld to %s\n", static_cast<long long>(frame), file.c_str());
    if (!options.dumpScene.empty()) DumpScene(options.dumpScene, frame);
}
#endif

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
        platform::DesktopSocialConfig{
            .graphUrl = settings.graphUrl, .appId = settings.socialAppId, .devUser = "desktop-player"},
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

// Ends the server link's clients (their network threads joined) when it goes out of scope. The program's own
// objects must be gone before the process ends: a client still held by a process-wide holder would be destroyed
// during static destruction, after OpenSSL's own exit handler, so the per-thread TLS state of its thread would
// never be freed and its transfers would end inside a library already torn down.
struct ServerLinkEnd {
    ServerLinkEnd() = default;
    ServerLinkEnd(const ServerLinkEnd&) = delete;
    ServerLinkEnd& operator=(const ServerLinkEnd&) = delete;
    ~ServerLinkEnd() {
        NetServices::Reset();
        platform::Social::Install(nullptr);
    }
};

// The local game mode that --mode names: a practice match, an endless innings or the net practice.
Halvex::Cricket::Engine::GameMode LocalModeOf(const Options& options) {
    using Halvex::Cricket::Engine::GameMode;
    return options.mode == "endless"        ? GameMode::Endless
           : options.mode == "net-practice" ? GameMode::Training
                                            : GameMode::Practice;
}

// One local match against the robot on its own engine, the local side pressed by the scripted player.
local_match::Outcome PlayOneMatch(const Options& options, std::uint64_t seed,
                                  const std::function<void(const local_match::BallRecord&)>& onBall,
                                  const std::function<void(platform::Engine&)>& attach = {},
                                  const std::function<void()>& onFrame = {},
                                  const std::function<void(local_match::LocalMatch&)>& configure = {}) {
    // The match keeps its preferences to itself: nothing of the player's own is read or written.
    platform::Prefs::Install(platform::KeyValueStore::InMemory());
    platform::ProtectedStore::Install(platform::KeyValueStore::InMemory());
    CricketEventManager::RemoveAllHandlers();
    platform::Random::Install(std::make_shared<platform::RandomSource>(seed));
    platform::Engine engine(platform::ClockKind::Simulated);
    if (attach) attach(engine);
    GameScenes::RegisterAll();
    engine.Boot(GameScenes::kSplash);
    engine.Step(local_match::LocalMatch::kFrameSeconds);

    const scripted::PressTiming timing =
        scripted::ParsePressTiming(options.timing).value_or(scripted::PressTiming::Random);
    const Halvex::Cricket::Engine::GameMode mode = LocalModeOf(options);
    local_match::LocalMatch match(options.overs, seed, timing, mode);
    match.onBall = onBall;
    match.onFrame = onFrame;
    if (configure) configure(match);
    // A signal ends the match at the next frame, as it ends every other run.
    match.onFrame = [&match, checker = std::move(match.onFrame)] {
        if (checker) checker();
        if (gInterrupted.load()) match.stop = true;
    };
    // Far more than any match of these lengths needs; an endless innings lasts until its tenth wicket.
    const double limit = mode == Halvex::Cricket::Engine::GameMode::Endless ? 36000.0 : 1800.0 * options.overs + 600.0;
    const local_match::Outcome outcome = match.Play(engine, options.seconds.value_or(limit));
    engine.Quit();
    platform::Time::SetTimeScale(1.f);
    return outcome;
}

// --stats N: N matches from the seed on, and what the scripted player's batting and the robot's added up to.
int PlayPracticeStatistics(const Options& options) {
    const std::uint64_t first = options.seed.value_or(1);
    local_match::MatchStats user;
    local_match::MatchStats robot;
    int unfinished = 0;
    int wins = 0;
    int played = 0;
    // A signal ends the run within the match under way; the matches played to their end are still reported.
    for (; played < options.stats && !gInterrupted.load(); ++played) {
        const local_match::Outcome outcome =
            PlayOneMatch(options, first + static_cast<std::uint64_t>(played),
                         [&](const local_match::BallRecord& ball) { (ball.userBatting ? user : robot).Add(ball); });
        if (gInterrupted.load()) break;
        if (!outcome.finished) ++unfinished;
        if (outcome.result == "win") ++wins;
    }
    if (played < options.stats) {
        std::printf("cricket: interrupted after %d of %d match(es); the figures below count the balls played\n", played,
                    options.stats);
    }
    std::printf(
        "%d practice match(es) of %d over(s), seeds %llu to %llu, the player pressing \"%s\": %d won, "
        "%d without a result\n",
        played, options.overs, static_cast<unsigned long long>(first),
        static_cast<unsigned long long>(first + static_cast<std::uint64_t>(std::max(played, 1)) - 1),
        options.timing.c_str(), wins, unfinished);
    user.Print(stdout, "the player batting");
    robot.Print(stdout, "the robot batting");
    std::fflush(stdout);
    return unfinished == 0 ? 0 : 1;
}

#if CRICKET_HAS_WINDOW
// --screenshot with --screenshot-at: the first such moment of the practice match, drawn off-screen in that frame
// only, so the match runs at full speed until then.
int PictureMatchMoment(const Options& options) {
    std::string why;
    std::unique_ptr<render::Window> window = OpenWindow({.hidden = true}, why);
    if (!window) {
        std::fprintf(stderr, "cricket: cannot draw the screenshot: %s\n", why.c_str());
        return 2;
    }
    const local_match::Moment wanted = *local_match::MomentNamed(options.screenshotAt);
    local_match::MatchMoments moments(wanted);
    // The pause screen is opened as the player would, with the first delivery on its way.
    local_match::MatchMoments delivery(local_match::Moment::Delivery);
    bool paused = false;
    bool pictured = false;
    PlayOneMatch(options, options.seed.value_or(1), {}, {}, {}, [&](local_match::LocalMatch& match) {
        match.framesAfterResult = 400;
        match.onFrame = [&] {
            if (wanted == local_match::Moment::Pause && !paused && delivery.Seen() && HUDManager::Inst) {
                HUDManager::Inst->OnOpenPauseScreen();
                paused = true;
            }
            if (!moments.Seen()) return;
            window->RenderFrame();
            std::string failure;
            if (window->SaveScreenshot(options.screenshot, failure)) {
                std::printf("cricket: wrote the %s to %s\n", options.screenshotAt.c_str(), options.screenshot.c_str());
                pictured = true;
            } else {
                std::fprintf(stderr, "cricket: %s\n", failure.c_str());
            }
            match.stop = true;
        };
    });
    if (!pictured) std::fprintf(stderr, "cricket: the match showed no %s\n", options.screenshotAt.c_str());
    return pictured ? 0 : 1;
}

// --screenshot with --mode practice (or net-practice): the match drawn off-screen, frame N written (a look at it in
// play, or at the lesson's spotlights).
int ShootPracticeMatch(const Options& options) {
    if (!options.frames) {
        std::fprintf(stderr, "cricket: --screenshot needs --frames N (the frame to write)\n");
        return 2;
    }
    std::string why;
    std::unique_ptr<render::Window> window = OpenWindow({.hidden = true}, why);
    if (!window) {
        std::fprintf(stderr, "cricket: cannot draw the screenshot: %s\n", why.c_str());
        return 2;
    }
    Options shot = options;
    shot.seconds = static_cast<double>(*options.frames) * local_match::LocalMatch::kFrameSeconds;
    PlayOneMatch(
        shot, options.seed.value_or(1), {}, [&window](platform::Engine& engine) { window->Attach(engine); },
        [&window] { window->BetweenFrames(); });
    if (!window->SaveScreenshot(options.screenshot, why)) {
        std::fprintf(stderr, "cricket: %s\n", why.c_str());
        return 1;
    }
    std::printf("cricket: wrote frame %lld of the %s match to %s\n", static_cast<long long>(*options.frames),
                options.mode.c_str(), options.screenshot.c_str());
    return 0;
}
#endif

// A whole practice match against the robot, the local side pressed by the scripted player; one JSON line per
// ball with --ball-log, then the result line. Game time is simulated, so the match runs as fast as it goes.
int PlayPracticeMatch(const Options& options) {
    if (!options.headless) std::puts("cricket: the practice match runs headless.");
    if (options.stats > 0) return PlayPracticeStatistics(options);
    const std::uint64_t seed = options.seed.value_or(1);
    std::function<void(const local_match::BallRecord&)> onBall;
    if (options.ballLog) {
        onBall = [](const local_match::BallRecord& ball) { std::puts(ball.ToJson().dump().c_str()); };
    }
    const local_match::Outcome outcome = PlayOneMatch(options, seed, onBall);
    if (gInterrupted.load()) {
        std::fprintf(stderr, "cricket: the %s match was interrupted after %.1f s of game time\n", options.mode.c_str(),
                     outcome.simulatedSeconds);
        return 0;
    }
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
    // First of all: a signal that comes during the start-up still ends the run with its preferences written.
    HandleInterrupts();
    Options options;
    CLI::App app{"cricket: a real-time online multiplayer cricket game"};
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_option("--settings", options.settingsFile, "Settings file (JSON)");
    app.add_option("--data-dir", options.dataDir, "Folder of preferences and protected storage");
    app.add_option("--base-url", options.baseUrl, "The game server's HTTP base address, ending in /");
    app.add_flag("--log", options.log, "Print one line per scene entered, and diagnostic lines");
    app.add_option("--seconds", options.seconds, "Stop a headless run after this many simulated seconds")
        ->check(CLI::PositiveNumber);
    app.add_option("--frames", options.frames, "Stop a headless run after this many frames")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "Seed of the random numbers (a repeatable run)");
    app.add_option("--login", options.login, "Sign in without a player at the login screen (headless runs): guest")
        ->check(CLI::IsMember({"guest"}));
    app.add_flag("--wall-clock", options.wallClock, "Keep real time in a run with a stop (runs against a server)");
    app.add_option("--scene", options.scene,
                   "Development aid: go straight to this scene once the splash has made the kept objects "
                   "(\"Cricket\" plays a local practice match against the robot, --overs long)");
    app.add_option("--screenshot", options.screenshot,
                   "Draw the frames off-screen and write the last one (see --frames) to this PNG file");
    app.add_option("--mode", options.mode,
                   "Play a whole match headless: \"practice\", \"endless\" or \"net-practice\" against the robot, "
                   "\"online\" against the server (with --login guest)")
        ->check(CLI::IsMember({"practice", "endless", "net-practice", "online"}));
    app.add_option("--bet", options.bet, "The bet of an online match")->check(CLI::PositiveNumber);
    app.add_option("--screenshot-at", options.screenshotAt,
                   "With --mode practice (or endless) and --screenshot: the moment to picture (the first of the "
                   "match)")
        ->check(CLI::IsMember({"overview", "delivery", "stroke", "catch", "signal", "banner", "pause", "hint", "target",
                               "result", "endless"}));
    app.add_option("--screenshot-every", options.screenshotEvery,
                   "Test tool: with --screenshot FILE.png, also write FILE-N.png every this many frames N")
        ->check(CLI::PositiveNumber);
    app.add_option("--dump-scene", options.dumpScene,
                   "Test tool: write the shapes drawn in the last frame (and at each --screenshot-every picture) "
                   "to this file, one line each");
    app.add_option("--overs", options.overs, "Overs of each innings of that match")->check(CLI::IsMember({1, 3, 5}));
    app.add_option("--tap", options.taps, "Press these buttons by object name, in order, once each can be pressed");
    app.add_flag("--ball-log", options.ballLog,
                 "Print one JSON line per ball of that match, then its result (each match's, with a rematch)");
    app.add_flag("--idle-bowler", options.idleBowler, "In an online match: never bowl, let the time run out");
    app.add_flag("--rejoin", options.rejoin,
                 "In an online match: come back to the match the server holds for this player, not look for one");
    app.add_option("--rematch", options.rematch,
                   "In an online match: at the result, take the rematch (and play it) or refuse the other's offer")
        ->check(CLI::IsMember({"take", "refuse"}));
    app.add_option("--leave-after", options.leaveAfter, "In an online match: leave it once this many balls were scored")
        ->check(CLI::PositiveNumber);
    app.add_option("--stats", options.stats,
                   "Play this many such matches from the seed on and print what the balls added up to")
        ->check(CLI::PositiveNumber);
    app.add_option("--invite", options.friendPlay.invite,
                   "Test tool: invite this online friend to a live match (--overs, --bet) from the friends grid, "
                   "after the social script if there is one (see app/FriendPlay.h)");
    app.add_flag("--accept-play-request", options.friendPlay.acceptPlayRequest,
                 "Test tool: accept the play request the lobby's card shows, after the social script if there is one");
    app.add_option("--timing", options.timing,
                   "When the scripted player presses Hit: perfect, good, early, late or random")
        ->check(CLI::IsMember({"perfect", "good", "early", "late", "random"}));
    app.add_option("--social-script", options.socialScript,
                   "Test tool: play this file of social steps in the lobby once signed in, before the match of "
                   "--mode online, --invite or --accept-play-request (see app/SocialScript.h)");
    app.add_option("--social-step", options.socialSteps, "Test tool: social steps played after the script's, in order");
    CLI11_PARSE(app, argc, argv);
    options.friendPlay.overs = options.overs;
    options.friendPlay.bet = options.bet;
    // A player who plays with a friend keeps the server's pace: real time.
    if (options.friendPlay.any()) options.wallClock = true;

    platform::SetVerboseLogging(options.log);
    const bool pictured = options.mode == "practice" || options.mode == "endless";
    if (pictured && !options.screenshotAt.empty() && options.screenshot.empty()) {
        std::fprintf(stderr, "cricket: --screenshot-at needs --screenshot FILE\n");
        return 2;
    }
#if CRICKET_HAS_WINDOW
    if (pictured && !options.screenshotAt.empty()) return PictureMatchMoment(options);
    if ((options.mode == "practice" || options.mode == "net-practice") && !options.screenshot.empty()) {
        return ShootPracticeMatch(options);
    }
#endif
    if (options.mode == "practice" || options.mode == "endless" || options.mode == "net-practice") {
        return PlayPracticeMatch(options);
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
    std::unique_ptr<render::Window> window;
    if (!options.headless || !options.screenshot.empty()) {
        std::string why;
        window = OpenWindow({.hidden = !options.screenshot.empty()}, why);
        if (!window && !options.screenshot.empty()) {
            std::fprintf(stderr, "cricket: cannot draw the screenshot: %s\n", why.c_str());
            return 2;
        }
        if (!window) std::printf("cricket: %s; running headless.\n", why.c_str());
    }
    if (window && options.screenshot.empty()) {
        std::string why;
        // The window's module is loaded by now.
        const render::WindowModule* module = window_loader::Load(why);
        if (auto mixer = module ? module->openMixer(why) : nullptr) {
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
    // So does a social script: its steps wait for the server's replies.
    std::optional<social_script::SocialScript> socialScript;
    if (!options.socialScript.empty() || !options.socialSteps.empty()) {
        std::vector<social_script::Step> steps;
        if (!LoadSocialSteps(options, steps)) return 2;
        socialScript.emplace(std::move(steps));
    }
    const bool simulated = bounded && !options.wallClock && !online && !socialScript;
    // Declared before the engine, so the link's clients end after every object that uses them.
    const ServerLinkEnd linkEnd;
    std::optional<online_match::OnlineMatch> liveMatch;
    if (online) {
        using Rematch = online_match::Conduct::Rematch;
        const Rematch rematch = options.rematch == "take"     ? Rematch::take
                                : options.rematch == "refuse" ? Rematch::refuse
                                                              : Rematch::none;
        liveMatch.emplace(options.overs, options.bet, options.seed.value_or(1),
                          online_match::Conduct{options.idleBowler, options.leaveAfter, options.rejoin, rematch});
        if (options.ballLog) {
            const auto print = [](const platform::Json& line) {
                std::puts(line.dump().c_str());
                std::fflush(stdout);
            };
            liveMatch->onBall = print;
            liveMatch->onResult = print;
        }
    }
    // With the ball log, the kits the figures of each side wear, once per innings (a test tool, app/KitReport.h).
    std::optional<kit_report::KitReport> kitReport;
    if (online && options.ballLog) kitReport.emplace();
    platform::Engine engine(simulated ? platform::ClockKind::Simulated : platform::ClockKind::Wall);
    std::optional<friend_play::FriendPlay> friendPlay;
    if (options.friendPlay.any()) friendPlay.emplace(options.friendPlay);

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
            // The practice match against the robot, set up as the lobby sets it up, played with the mouse; the
            // global state finishes its own set-up in the first frame.
            engine.Step(1.0 / 60.0);
            local_match::LocalMatch::StartPractice(options.overs, options.seed.value_or(1));
        } else {
            platform::SceneManager::LoadScene(options.scene);
        }
    }

    constexpr double kFrameSeconds = 1.0 / 60.0;
    double elapsed = 0.0;
    std::int64_t frames = 0;
    bool signedIn = false;
    ScriptedTaps taps(options.taps);
    if (!options.dumpScene.empty()) {
        if (std::FILE* start = std::fopen(options.dumpScene.c_str(), "w")) std::fclose(start);
    }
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
        taps.Step(elapsed);
#if CRICKET_HAS_WINDOW
        if (window && options.screenshotEvery > 0 && frames % options.screenshotEvery == 0) {
            ShootBetween(*window, options, frames);
        }
#endif
        // A player who plays with a friend, or a live match, takes over once the script is done.
        const bool scripted = socialScript && !socialScript->finished();
        if (liveMatch && !scripted) {
            liveMatch->Act();
            if (kitReport) kitReport->Act();
            if (liveMatch->finished()) break;
        }
        if (scripted) {
            socialScript->Act();
            if (socialScript->finished() && (socialScript->failed() || (!friendPlay && !liveMatch))) break;
        }
        // A headless run signs in once, the first time the login screen is there, as a player would.
        if (options.login == "guest" && !signedIn && LoginScreen::Instance != nullptr) {
            LoginScreen::Instance->LoginWithGuest();
            signedIn = true;
        }
        if (friendPlay && (!socialScript || socialScript->finished())) {
            friendPlay->Act();
            if (friendPlay->finished()) break;
        }
#if CRICKET_HAS_WINDOW
        if (window) {
            if (window->closeRequested()) break;
            // The back key on a screen with no back step of its own leaves the game, as the window's close does.
            if (platform::Input::KeyDownUnread(platform::KeyCode::Escape)) break;
            window->BetweenFrames();
        }
#endif
    }
    if (!options.dumpScene.empty()) DumpScene(options.dumpScene, frames);
    engine.Quit();
    if (liveMatch) {
        // A script that failed before the match leaves it unplayed.
        if (socialScript && socialScript->failed()) return 1;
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
    if (socialScript) {
        if (!socialScript->finished()) std::printf("social: unfinished\n");
        std::fflush(stdout);
        if (!socialScript->finished() || socialScript->failed()) return 1;
    }
    if (friendPlay && !friendPlay->finished()) {
        std::printf("friend play: unfinished\n");
        std::fflush(stdout);
        return 1;
    }
    return 0;
}
