// Components: the behaviour attached to scene objects, with the engine's lifecycle.
// Contract: Awake (once, when the object is first active; for objects made by a scene or a template, after
// the whole batch exists) -> OnEnable -> Start (once, before the first Update, never inside the batch that
// made it) -> FixedUpdate / Update / LateUpdate each frame while active and enabled -> OnDisable ->
// OnDestroy (only if Awake ran). Per-frame callbacks run in creation order. Only classes that override
// FixedUpdate, Update or LateUpdate are visited in that phase; overrides must be public (checked when
// the component is added). An exception escaping a callback ends that callback with a log line.
// Main thread only. Never call a base class's lifecycle method of Component from an override.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Handle.h"

namespace platform {

class GameObject;
class Transform;
class Collider;    // defined by the physics layer
struct Collision;  // defined by the physics layer

namespace detail {
class World;
class RoutineScheduler;
enum PhaseBit : std::uint8_t { kFixedUpdateBit = 1, kUpdateBit = 2, kLateUpdateBit = 4 };
// Set for classes known not to override OnTriggerStay: the physics layer skips them for every touching step.
inline constexpr std::uint8_t kIgnoresTriggerStayBit = 8;
inline constexpr int kPhaseListCount = 3;
}  // namespace detail

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // True between OnEnable and OnDisable.
    bool isActiveAndEnabled() const { return enabledCalled_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Lifecycle. Public so the engine can tell, per class, which per-frame phases it needs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics contacts (delivered by the physics layer after each fixed step).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    // False only when the class is known to keep the empty OnTriggerStay above.
    bool hearsTriggerStay() const { return (phaseMask_ & detail::kIgnoresTriggerStayBit) == 0; }
    // Application events.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;

    // The enabled flag; Behaviour (and later colliders) make it public.
    bool enabled() const { return enabledSelf_; }
    void SetEnabled(bool enabled);

    // Set by Published<T> so that its Inst is filled before Awake and cleared after OnDestroy.
    using Publisher = void (*)(Component*, bool publish);
    void SetPublisher(Publisher publisher) { publisher_ = publisher; }

private:
    friend class GameObject;
    friend class detail::World;
    friend class detail::RoutineScheduler;

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // its object's
    Publisher publisher_ = nullptr;
    std::int32_t phaseIndex_[detail::kPhaseListCount] = {-1, -1, -1};
    std::uint32_t routineRefs_ = 0;           // routines hosted by it or running its member coroutines
    std::uint32_t foreignFrames_ = 0;         // frames of its member coroutines that its own routines do not reach
    std::uint32_t firstHosted_ = UINT32_MAX;  // the routines it hosts, linked through the scheduler's records
    std::uint8_t phaseMask_ = 0;
    bool enabledSelf_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    bool inBatch_ = false;
    bool inStartQueue_ = false;
    bool destroyQueued_ = false;
    bool isTransform_ = false;
};

}  // namespace platform

// Transform and GameObject complete the templates above (include order kept safe from any entry point).
#include "platform/object/Transform.h"
