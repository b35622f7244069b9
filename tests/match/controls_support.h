// Helpers of the controls' tests: a quiet match scene (no fly-in) with the local player on one side, taps and
// drags on the match canvas as a finger makes them, and counters of the hub events the controls raise.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "core/CricketEventManager.h"
#include "match/MatchScene.h"
#include "support/UiDriver.h"

namespace controls_test {

// Counts one hub event for the life of the counter.
class EventCounter {
public:
    explicit EventCounter(CricketEvent<>& event) : event_(event) {
        event_.Subscribe(CricketEventHandlerKey::Tagged(this, &event_), [this] { ++count_; });
    }
    ~EventCounter() { event_.Unsubscribe(CricketEventHandlerKey::Tagged(this, &event_)); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;
    int count() const { return count_; }

private:
    CricketEvent<>& event_;
    int count_ = 0;
};

inline testing_support::UiResult Tap(std::string_view name) {
    return testing_support::UiDriver::Tap(name);
}

// A tap at a screen point, through the pointer system.
void TapAt(glm::vec2 screenPos);

// Runs frames until `counter` has counted; the seconds it took, or -1 past `limit`.
inline double SecondsUntilCounted(match_test::MatchScene& scene, const EventCounter& counter, double limit = 20.0) {
    double seconds = 0.0;
    while (counter.count() == 0) {
        if (seconds > limit) return -1.0;
        scene.Step();
        seconds += scene.world().frameSeconds();
    }
    return seconds;
}

// Seconds of game time.
inline void Wait(match_test::MatchScene& scene, double seconds) {
    scene.world().RunFor(seconds);
}

}  // namespace controls_test
