// A headless world for the game's own tests: the six scenes registered, fresh in-memory preferences and
// protected storage, seeded random numbers, a silent audio backend that knows the game's clips, no hub
// handlers, and a recorder of every request handed to the socket handler.
// Make one per test; the destructor puts the process-wide stores and hub back to a clean state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"
#include "platform/random/Random.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestWorld.h"

class GS;

namespace testing_support {

class GameWorld {
public:
    // `prefs` replaces the in-memory preferences (a file-backed store to test a restart).
    explicit GameWorld(std::shared_ptr<platform::KeyValueStore> prefs = nullptr, std::uint64_t seed = 7);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    TestWorld& world() { return *world_; }
    platform::RandomSource& random() { return *random_; }

    // Boots into `scene` ("Splash" by default, which makes the global state) and runs one frame so every Start
    // of the first scene has run; installs the request recorder on the socket handler.
    void Boot(std::string_view scene = "Splash");
    // Loads a scene through the global state and runs until it is active (false when it never came).
    bool GoTo(const std::string& scene, double maxSeconds = 5.0);

    GS& gs() const;
    // Requests handed to the socket handler, in order.
    const std::vector<platform::Json>& sent() const { return sent_; }
    // The requests with this code.
    std::vector<platform::Json> SentWithCode(std::string_view code) const;

private:
    std::unique_ptr<TestWorld> world_;
    std::shared_ptr<platform::RandomSource> random_;
    std::vector<platform::Json> sent_;
};

}  // namespace testing_support
