// Turns the pairs of colliders touching at the end of each step into enter / stay / exit events and
// delivers them to the components of both objects, in the order of the pair's creation orders.
// Contract: a pair's exit reaches exactly the objects that heard its enter (and are still active). The
// remaining events of a step for a collider that left the world during its delivery are dropped (even if
// it came back at once); its exits are delivered by EndContactsOf when it leaves. Handler exceptions are logged and end
// only that handler. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/object/Handle.h"
#include "platform/physics/Collision.h"

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

namespace platform::detail {

// Creation orders of the two colliders, the lower first.
using PairKey = std::pair<std::uint64_t, std::uint64_t>;

// One pair of colliders touching during a step; `a` is the one created first.
struct Touch {
    PairKey key;
    std::size_t sequence = 0;  // in the order the step found it
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> points;  // from a's side: normals point from b towards a
    Vector3 velocityA{0.f};
    Vector3 velocityB{0.f};
};

PairKey MakePairKey(const Collider& first, const Collider& second);

class ContactTracker {
public:
    // Delivers the events of one step: `touching` holds every pair in contact during it, one touch per
    // pair, ordered by key.
    void Process(std::span<const Touch* const> touching);
    // Ends every contact of `collider` now (it is leaving the world), delivering the exits unless the
    // collider is being torn down without its lifecycle.
    void EndContactsOf(const Collider& collider, bool deliverExits = true);

    bool IsTouching(const Collider& a, const Collider& b) const;
    int pairCount() const { return static_cast<int>(pairs_.size()); }

private:
    struct Pair {
        Handle<Collider> a;
        Handle<Collider> b;
        GameObject* objectA = nullptr;  // the colliders' objects (a component never changes object)
        GameObject* objectB = nullptr;
        bool trigger = false;
        bool heardA = false;  // a's object has been told of the enter
        bool heardB = false;
    };
    // The known pairs ordered by key, walked at every step; each pair keeps its place while others come
    // and go.
    struct Known {
        PairKey key;
        std::unique_ptr<Pair> pair;
    };
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        PairKey key;
        Kind kind;
        const Touch* touch;  // null for an exit
        Pair* pair;          // the known pair of a stay
    };

    void Enter(const Event& event);
    void Stay(const Event& event);
    void Exit(PairKey key, bool deliver = true);
    bool Current(PairKey key) const;

    bool Left(PairKey key) const;
    Pair* Find(PairKey key) const;

    std::vector<Known> pairs_;
    std::vector<Event> events_;  // reused between steps
    bool delivering_ = false;
    std::vector<std::uint64_t> left_;  // colliders that left the world during this delivery
};

}  // namespace platform::detail
