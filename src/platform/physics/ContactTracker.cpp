#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"

namespace platform::detail {

namespace {

// A collider still taking part in physics (not disabled, deactivated or destroyed since the step).
bool InWorld(const Handle<Collider>& collider) {
    return collider && collider->isActiveAndEnabled();
}

// Calls `callback` on every component of an active object (with `staysOnly`, on those that listen for trigger
// stays); a throwing handler ends with a log line.
template <class Callback>
void DeliverTo(GameObject* object, const char* what, Callback&& callback, bool staysOnly = false) {
    if (object == nullptr) return;
    for (int i = 0; i < object->componentCount(); ++i) {
        Component* component = object->componentAt(i);
        if (staysOnly && !component->hearsTriggerStay()) continue;
        // An object deactivated or being destroyed (by an earlier handler too) hears nothing more.
        if (!object->activeInHierarchy() || object->isDestroying()) return;
        try {
            callback(*component);
        } catch (const std::exception& error) {
            LogError("physics", std::string(what) + " handler on \"" + object->name() + "\" failed: " + error.what());
        } catch (...) {
            LogError("physics", std::string(what) + " handler on \"" + object->name() + "\" failed");
        }
    }
}

bool HearsStay(const GameObject* object) {
    return object != nullptr && object->hearsTriggerStay();
}

bool KeyBefore(const auto& known, PairKey key) {
    return known.key < key;
}

// The collision as the receiver sees it.
Collision CollisionFor(const Touch& touch, bool forA) {
    Collider* self = forA ? touch.a : touch.b;
    Collider* other = forA ? touch.b : touch.a;
    Collision collision;
    collision.collider = other;
    collision.gameObject = other->gameObject();
    collision.rigidbody = other->attachedRigidbody();
    collision.relativeVelocity = forA ? touch.velocityB - touch.velocityA : touch.velocityA - touch.velocityB;
    collision.contacts.reserve(touch.points.size());
    for (const ContactPoint& point : touch.points) {
        ContactPoint seen = point;
        if (!forA) seen.normal = -point.normal;
        seen.thisCollider = self;
        seen.otherCollider = other;
        collision.contacts.push_back(seen);
    }
    return collision;
}

}  // namespace

PairKey MakePairKey(const Collider& first, const Collider& second) {
    const std::uint64_t x = first.creationOrder();
    const std::uint64_t y = second.creationOrder();
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

ContactTracker::Pair* ContactTracker::Find(PairKey key) const {
    const auto found = std::lower_bound(pairs_.begin(), pairs_.end(), key, KeyBefore<Known>);
    return found != pairs_.end() && found->key == key ? found->pair.get() : nullptr;
}

bool ContactTracker::IsTouching(const Collider& a, const Collider& b) const {
    return Find(MakePairKey(a, b)) != nullptr;
}

bool ContactTracker::Current(PairKey key) const {
    const Pair* pair = Find(key);
    return pair != nullptr && InWorld(pair->a) && InWorld(pair->b);
}

void ContactTracker::Process(std::span<const Touch* const> touching) {
    // Merge the known pairs with this step's touches; both are ordered by the pair key.
    events_.clear();
    auto known = pairs_.begin();
    auto now = touching.begin();
    while (known != pairs_.end() || now != touching.end()) {
        if (now == touching.end() || (known != pairs_.end() && known->key < (*now)->key)) {
            events_.push_back({known->key, Kind::Exit, nullptr, nullptr});
            ++known;
        } else if (known == pairs_.end() || (*now)->key < known->key) {
            events_.push_back({(*now)->key, Kind::Enter, *now, nullptr});
            ++now;
        } else {
            events_.push_back({(*now)->key, Kind::Stay, *now, known->pair.get()});
            ++known;
            ++now;
        }
    }
    delivering_ = true;
    left_.clear();
    for (const Event& event : events_) {
        if (Left(event.key)) continue;
        switch (event.kind) {
            case Kind::Enter:
                Enter(event);
                break;
            case Kind::Stay:
                Stay(event);
                break;
            case Kind::Exit:
                Exit(event.key);
                break;
        }
    }
    delivering_ = false;
    left_.clear();
    events_.clear();
}

bool ContactTracker::Left(PairKey key) const {
    for (const std::uint64_t order : left_) {
        if (key.first == order || key.second == order) return true;
    }
    return false;
}

void ContactTracker::Enter(const Event& event) {
    const Touch& touch = *event.touch;
    Handle<Collider> a(touch.a);
    Handle<Collider> b(touch.b);
    if (!InWorld(a) || !InWorld(b)) return;
    const auto at = std::lower_bound(pairs_.begin(), pairs_.end(), event.key, KeyBefore<Known>);
    if (at != pairs_.end() && at->key == event.key) {
        *at->pair = Pair{a, b, touch.a->gameObject(), touch.b->gameObject(), touch.trigger, false, false};
    } else {
        pairs_.insert(at,
                      Known{event.key, std::make_unique<Pair>(Pair{a, b, touch.a->gameObject(), touch.b->gameObject(),
                                                                   touch.trigger, false, false})});
    }
    // Each side is told only while both colliders are still in the world and the pair still stands.
    for (const bool sideA : {true, false}) {
        if (!Current(event.key) || Left(event.key)) return;
        Pair& pair = *Find(event.key);
        (sideA ? pair.heardA : pair.heardB) = true;
        Collider& self = sideA ? *touch.a : *touch.b;
        Collider& other = sideA ? *touch.b : *touch.a;
        if (touch.trigger) {
            DeliverTo(self.gameObject(), "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(other); });
        } else {
            Collision collision = CollisionFor(touch, sideA);
            DeliverTo(self.gameObject(), "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(collision); });
        }
    }
}

void ContactTracker::Stay(const Event& event) {
    const Touch& touch = *event.touch;
    if (!touch.trigger) return;  // components hear only the enter of a physical contact
    // Most touching pairs have nobody listening for the stay: they cost a glance at their objects.
    if (!HearsStay(event.pair->objectA) && !HearsStay(event.pair->objectB)) return;
    for (const bool sideA : {true, false}) {
        // A pair that ended during this delivery is in left_ before its node goes.
        if (Left(event.key)) return;
        const Pair& pair = *event.pair;
        // A side that was not told of the enter, or has no stay listener among its components, is passed by.
        if (!(sideA ? pair.heardA : pair.heardB) || !HearsStay(sideA ? pair.objectA : pair.objectB)) continue;
        if (!InWorld(pair.a) || !InWorld(pair.b)) return;
        Collider& self = sideA ? *touch.a : *touch.b;
        Collider& other = sideA ? *touch.b : *touch.a;
        DeliverTo(
            self.gameObject(), "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(other); }, true);
    }
}

void ContactTracker::Exit(PairKey key, bool deliver) {
    const auto found = std::lower_bound(pairs_.begin(), pairs_.end(), key, KeyBefore<Known>);
    if (found == pairs_.end() || found->key != key) return;  // already ended by a collider leaving the world
    const Pair pair = *found->pair;
    pairs_.erase(found);
    Collider* a = pair.a.get();
    Collider* b = pair.b.get();
    if (!deliver || !pair.trigger || a == nullptr || b == nullptr) return;
    if (pair.heardA) DeliverTo(a->gameObject(), "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(*b); });
    if (pair.heardB) DeliverTo(b->gameObject(), "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(*a); });
}

void ContactTracker::EndContactsOf(const Collider& collider, bool deliverExits) {
    const std::uint64_t order = collider.creationOrder();
    if (delivering_) left_.push_back(order);
    std::vector<PairKey> ending;
    for (const Known& known : pairs_) {
        if (known.key.first == order || known.key.second == order) ending.push_back(known.key);
    }
    for (const PairKey& key : ending) Exit(key, deliverExits);
}

}  // namespace platform::detail
