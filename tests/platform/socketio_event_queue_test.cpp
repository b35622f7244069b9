/*
 * Checks the queue that passes socket events from the thread that receives them to the one that
 * handles them. Push appends a name with its payload, and Deliver hands the waiting events to a
 * callback in arrival order. A delivery ends early after an "open", and it leaves alone what is
 * pushed while it runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/socketio/SocketEventQueue.h"

using platform::QueuedSocketEvent;
using platform::SocketEventQueue;

namespace {

std::vector<std::string> DeliverNames(SocketEventQueue& queue) {
    std::vector<std::string> names;
    queue.Deliver([&](const QueuedSocketEvent& event) { names.push_back(event.name); });
    return names;
}

TEST(SocketEventQueue, DeliversInArrivalOrderWithPayloads) {
    SocketEventQueue queue;
    queue.Push("res", {{"n", 1}});
    queue.Push("chat", {{"n", 2}});
    std::vector<int> seen;
    queue.Deliver([&](const QueuedSocketEvent& event) { seen.push_back(event.payload["n"].get<int>()); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Size(), 0u);
}

TEST(SocketEventQueue, ADeliveryStopsRightAfterAnOpen) {
    SocketEventQueue queue;
    // Five events take three deliveries, because each "open" closes its batch; "close" does not.
    for (const char* name : {"close", "open", "res", "open", "pong"}) queue.Push(name, {});
    EXPECT_EQ(DeliverNames(queue), (std::vector<std::string>{"close", "open"}));
    EXPECT_EQ(DeliverNames(queue), (std::vector<std::string>{"res", "open"}));
    EXPECT_EQ(DeliverNames(queue), (std::vector<std::string>{"pong"}));
}

TEST(SocketEventQueue, EventsPushedDuringADeliveryWaitForTheNext) {
    SocketEventQueue queue;
    queue.Push("res", {});
    std::vector<std::string> names;
    queue.Deliver([&](const QueuedSocketEvent& event) {
        names.push_back(event.name);
        // Pushing from inside the callback must neither deadlock nor extend the running delivery,
        // which could otherwise go on forever.
        queue.Push("later", {});
    });
    EXPECT_EQ(names, (std::vector<std::string>{"res"}));
    EXPECT_EQ(DeliverNames(queue), (std::vector<std::string>{"later"}));
}

TEST(SocketEventQueue, KeepsTheOrderOfAnotherThreadsPushes) {
    SocketEventQueue queue;
    std::thread producer([&] {
        for (int i = 0; i < 1000; ++i) queue.Push("res", {{"n", i}});
    });
    std::vector<int> seen;
    // Deliveries run while the producer is still pushing, so batches of any size, even empty ones,
    // must join up without loss or reordering.
    while (seen.size() < 1000) {
        queue.Deliver([&](const QueuedSocketEvent& event) { seen.push_back(event.payload["n"].get<int>()); });
    }
    producer.join();
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(seen[static_cast<std::size_t>(i)], i);
}

}  // namespace
