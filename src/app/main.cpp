// The cricket program: loads the settings, opens the player's data folder, boots the engine with the game's
// scenes and runs it headless. The desktop window comes later; until then every run is headless.
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/LocalMatch.h"
#include "platform/app/Engine.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/store/DataStores.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "platform/store/ProtectedStore.h"
#include "scenes/GameScenes.h"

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
    std::string mode;
    int overs = 1;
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

// A whole practice match against the robot, the local side pressed by the scripted player; one JSON line per
// ball with --ball-log, then the result line. Game time is simulated, so the match runs as fast as it goes.
int PlayPracticeMatch(const Options& options) {
    // The match keeps its preferences to itself: nothing of the player's own is read or written.
    platform::Prefs::Install(platform::KeyValueStore::InMemory());
    platform::ProtectedStore::Install(platform::KeyValueStore::InMemory());
    const std::uint64_t seed = options.seed.value_or(1);
    platform::Random::Install(std::make_shared<platform::RandomSource>(seed));
    platform::Engine engine(platform::ClockKind::Simulated);
    GameScenes::RegisterAll();
    engine.Boot(GameScenes::kSplash);
    engine.Step(local_match::LocalMatch::kFrameSeconds);

    local_match::LocalMatch match(options.overs, seed);
    if (options.ballLog) {
        match.onBall = [](const local_match::BallRecord& ball) { std::puts(ball.ToJson().dump().c_str()); };
    }
    // Far more than any match of these lengths needs.
    const double limit = 1800.0 * options.overs + 600.0;
    const local_match::Outcome outcome = match.Play(engine, options.seconds.value_or(limit));
    engine.Quit();
    if (!outcome.finished) {
        std::fprintf(stderr, "cricket: the match found no result in %.0f s of game time\n", outcome.simulatedSeconds);
        return 1;
    }
    if (options.ballLog) std::puts(outcome.ToJson().dump().c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "cricket: practice match of %d over(s) played in %.1f s of game time: %s\n", options.overs,
                 outcome.simulatedSeconds, outcome.result.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"cricket: a real-time online multiplayer cricket game"};
    app.add_flag("--headless", options.headless, "Run without a window (the only mode so far)");
    app.add_option("--settings", options.settingsFile, "Settings file (JSON)");
    app.add_option("--data-dir", options.dataDir, "Folder of preferences and protected storage");
    app.add_option("--base-url", options.baseUrl, "The game server's HTTP base address, ending in /");
    app.add_flag("--log", options.log, "Print one line per scene entered, and diagnostic lines");
    app.add_option("--seconds", options.seconds, "Stop a headless run after this many simulated seconds")
        ->check(CLI::PositiveNumber);
    app.add_option("--frames", options.frames, "Stop a headless run after this many frames")->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "Seed of the random numbers (a repeatable run)");
    app.add_option("--mode", options.mode, "Play a whole match headless: \"practice\" against the robot")
        ->check(CLI::IsMember({"practice"}));
    app.add_option("--overs", options.overs, "Overs of each innings of that match")->check(CLI::IsMember({1, 3, 5}));
    app.add_flag("--ball-log", options.ballLog, "Print one JSON line per ball of that match, then its result");
    CLI11_PARSE(app, argc, argv);

    platform::SetVerboseLogging(options.log);
    if (options.mode == "practice") {
        if (!options.headless) std::puts("cricket: there is no window yet; running headless.");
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

    if (!options.headless) std::puts("cricket: there is no window yet; running headless.");

    // A run with a stop is simulated as fast as it goes; an open-ended run keeps real time until interrupted.
    const bool bounded = options.seconds.has_value() || options.frames.has_value();
    platform::Engine engine(bounded ? platform::ClockKind::Simulated : platform::ClockKind::Wall);
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    GameScenes::RegisterAll();
    SceneReporter reporter(options.log);
    engine.Boot(GameScenes::kSplash);
    reporter.Report();

    constexpr double kFrameSeconds = 1.0 / 60.0;
    double elapsed = 0.0;
    std::int64_t frames = 0;
    while (!gInterrupted.load() && !engine.quitRequested()) {
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && elapsed >= *options.seconds - 1e-9) break;
        if (bounded) {
            engine.Step(kFrameSeconds);
            elapsed += kFrameSeconds;
        } else {
            elapsed += engine.Tick();
        }
        ++frames;
        reporter.Report();
    }
    engine.Quit();

    std::printf("cricket: ran %lld frames (%.2f s); active scene \"%s\".\n", static_cast<long long>(frames), elapsed,
                platform::SceneManager::ActiveSceneName().c_str());
    std::puts("cricket: the game goes from the splash to the loading scene; nothing beyond exists yet "
              "(no server link, login, lobby or match).");
    return 0;
}
