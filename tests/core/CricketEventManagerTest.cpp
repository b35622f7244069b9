/*
 * Checks how the event hub delivers: in which order handlers run, what subscribing twice means,
 * and what happens when the handler list changes in the middle of a raise. Listeners append
 * "name:argument" to the fixture's log, so one comparison covers both the order and the arguments.
 * The hub is static and shared by all tests, so the fixture empties it after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CricketEventManager.h"

using Halvex::Cricket::Engine::CameraTAG;

namespace {

// A listener that records what reached it, and can unsubscribe itself while being called.
struct Listener {
    // Not owned; it points at the fixture's log, which outlives the listeners made inside a test
    // body.
    std::vector<std::string>* log;
    std::string name;
    bool unsubscribeWhenCalled = false;

    void OnDive(const std::string& region) {
        log->push_back(name + ":" + region);
        // Runs after the log entry, so the call that removes the handler is still recorded.
        if (unsubscribeWhenCalled) CricketEventManager::OnCheckForDive.Unsubscribe(this, &Listener::OnDive);
    }
    void OnCamera(CameraTAG tag) { log->push_back(name + ":" + std::string(EnumName(tag))); }
};

class Hub : public testing::Test {
protected:
    // Listeners are locals of the test body and are already gone here. Clearing the hub keeps a
    // later raise from calling through their dangling pointers.
    void TearDown() override { CricketEventManager::RemoveAllHandlers(); }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(Hub, RaiseWithoutHandlersDoesNothing) {
    EXPECT_NO_THROW(CricketEventManager::CheckForDive("slip"));
    EXPECT_NO_THROW(CricketEventManager::SetCamera(CameraTAG::NONE));
    EXPECT_EQ(CricketEventManager::OnCheckForDive.HandlerCount(), 0u);
}

TEST_F(Hub, HandlersRunInSubscriptionOrderWithTheSameArguments) {
    Listener a{&log, "a"}, b{&log, "b"};
    // Subscribes b before a, so that the expected order can only come from subscription and not
    // from names or from the order of declaration.
    CricketEventManager::OnSetCamera.Subscribe(&b, &Listener::OnCamera);
    CricketEventManager::OnSetCamera.Subscribe(&a, &Listener::OnCamera);
    CricketEventManager::SetCamera(CameraTAG::SPIDERCAM);
    EXPECT_EQ(log, (std::vector<std::string>{"b:SPIDERCAM", "a:SPIDERCAM"}));
}

TEST_F(Hub, HandlerSubscribedTwiceRunsTwiceAndUnsubscribeRemovesTheLastOccurrence) {
    Listener a{&log, "a"}, b{&log, "b"};
    CricketEventManager::OnCheckForDive.Subscribe(&a, &Listener::OnDive);
    CricketEventManager::OnCheckForDive.Subscribe(&b, &Listener::OnDive);
    CricketEventManager::OnCheckForDive.Subscribe(&a, &Listener::OnDive);
    CricketEventManager::CheckForDive("x");
    EXPECT_EQ(log, (std::vector<std::string>{"a:x", "b:x", "a:x"}));

    log.clear();
    // Removing the last entry of a, b, a leaves a, b. Had the first one gone instead, the log
    // would read b:y, a:y.
    CricketEventManager::OnCheckForDive.Unsubscribe(&a, &Listener::OnDive);
    CricketEventManager::CheckForDive("y");
    EXPECT_EQ(log, (std::vector<std::string>{"a:y", "b:y"}));
}

TEST_F(Hub, UnsubscribingAnAbsentHandlerChangesNothing) {
    Listener a{&log, "a"}, b{&log, "b"};
    CricketEventManager::OnCheckForDive.Subscribe(&a, &Listener::OnDive);
    CricketEventManager::OnCheckForDive.Unsubscribe(&b, &Listener::OnDive);
    // The object is subscribed but with another method, so this matches nothing: a handler is
    // identified by object and method together.
    CricketEventManager::OnCheckForDive.Unsubscribe(&a, &Listener::OnCamera);
    CricketEventManager::CheckForDive("z");
    EXPECT_EQ(log, (std::vector<std::string>{"a:z"}));
}

TEST_F(Hub, HandlerThatUnsubscribesItselfIsStillCalledInThatRaiseButNotTheNext) {
    Listener a{&log, "a", true}, b{&log, "b"};
    CricketEventManager::OnCheckForDive.Subscribe(&a, &Listener::OnDive);
    CricketEventManager::OnCheckForDive.Subscribe(&b, &Listener::OnDive);
    // The first raise must still reach b although a removes itself while the handlers are being
    // run; a removal that shifted the list under the loop could skip b.
    CricketEventManager::CheckForDive("1");
    CricketEventManager::CheckForDive("2");
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
}

TEST_F(Hub, HandlerSubscribedDuringARaiseWaitsForTheNext) {
    Listener late{&log, "late"};
    // A lambda has no object and method to be identified by, so a key tagged with an address
    // stands in and allows the removal below.
    const auto key = CricketEventHandlerKey::Tagged(&log, nullptr);
    CricketEventManager::OnCheckForDive.Subscribe(key, [&](const std::string& region) {
        log.push_back("first:" + region);
        CricketEventManager::OnCheckForDive.Subscribe(&late, &Listener::OnDive);
    });
    CricketEventManager::CheckForDive("1");
    EXPECT_EQ(log, (std::vector<std::string>{"first:1"}));
    // Without this the second raise would run the lambda again, logging first:2 and subscribing
    // the late listener once more.
    CricketEventManager::OnCheckForDive.Unsubscribe(key);
    log.clear();
    CricketEventManager::CheckForDive("2");
    EXPECT_EQ(log, (std::vector<std::string>{"late:2"}));
}

TEST_F(Hub, TwoArgumentAndCoinEventsPassArgumentsUnchanged) {
    std::string seen;
    std::int64_t coins = 0;
    CricketEventManager::OnPlayGestures.Subscribe(
        CricketEventHandlerKey::Tagged(&seen, nullptr),
        [&](const std::string& nm, const std::string& g) { seen = nm + "|" + g; });
    CricketEventManager::OnUpdateCoins.Subscribe(CricketEventHandlerKey::Tagged(&coins, nullptr),
                                                 [&](std::int64_t c) { coins = c; });
    CricketEventManager::PlayGestures("G2", "Fielder3");
    // Nine billion is above the 32-bit maximum of 2,147,483,647, so narrowing anywhere on the way
    // would change the number.
    CricketEventManager::UpdateCoins(9'000'000'000LL);
    EXPECT_EQ(seen, "G2|Fielder3");
    EXPECT_EQ(coins, 9'000'000'000LL);
}
