/*
 * Runs the life of scene objects and their components: creation, activation, the per-frame
 * callbacks, scene changes and destruction. Attach puts a component on the lists of the phases it
 * wants, but its entry becomes runnable only once it has been awoken and enabled and FlushStarts
 * has run its Start. Destroy requests and scene loads wait in queues until EndOfFrame, so a
 * callback can ask for either while the lists are being walked. Destroyed items leave null holes
 * in the lists, and Compact closes these later and renumbers the stored indices. Callbacks may
 * call back into this code at nearly every step, which is why flags are set before the calls and
 * loops go by index.
 */
#include "platform/object/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "platform/log/Log.h"
#include "platform/object/Assert.h"
#include "platform/scene/SceneRegistry.h"

namespace platform::detail {
namespace {

// The world that Current and Require hand out, or null when there is none. It is not owned;
// ReleaseCurrent clears it before the world goes.
World* gWorld = nullptr;

// The phase is a template argument, so the choice of callback is settled at compile time and the
// switch in RunPhase is the only choice left at run time.
template <int List>
void CallPhase(Component& component) {
    if constexpr (List == kFixedUpdateList) {
        component.FixedUpdate();
    } else if constexpr (List == kUpdateList) {
        component.Update();
    } else {
        component.LateUpdate();
    }
}

// Indexed by PhaseList, so the order must match the values of that enum.
constexpr const char* kPhaseNames[kPhaseListCount] = {"FixedUpdate", "Update", "LateUpdate"};
// Counted in list entries: RunPhase asks for the component 8 entries ahead and, in a long list,
// for the transform half as far ahead, at 4.
constexpr std::size_t kPrefetchAhead = 8;
// From this many entries on, holes included, RunPhase prefetches transforms too.
constexpr std::size_t kManyEntries = 512;

}  // namespace

// Names the dynamic type, so a reference to the base still gives the derived class. If demangling
// fails, the mangled name is returned instead.
std::string ClassName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : mangled;
    // The demangler allocates with malloc and leaves the buffer to the caller. Freeing null after
    // a failure does nothing.
    std::free(readable);
    return name;
}

void LogCallbackError(const Component& component, const char* callback, const char* what) {
    const std::string object = component.gameObject() != nullptr ? component.gameObject()->name() : "?";
    LogError("engine", object + ": " + ClassName(component) + "." + callback + " ended by an error: " + what);
}

World::World(const Clock& clock) : routines(time, clock), clock_(clock) {
    time.clock = &clock;
}

// Teardown comes first so that OnDestroy callbacks still find this world through Current.
World::~World() {
    Teardown();
    ReleaseCurrent();
}

World* World::Current() {
    return gWorld;
}

World& World::Require(const char* what) {
    PLATFORM_ASSERT(gWorld != nullptr, what);
    return *gWorld;
}

// The world and the time pointer change together, so code that reads gTime sees the clock values
// of the current world.
void World::MakeCurrent() {
    gWorld = this;
    gTime = &time;
}

// Does nothing unless this world is the current one, so the end of a spare world leaves the
// current one in place. gTime goes back to the default so that it does not point into a dead
// world.
void World::ReleaseCurrent() {
    if (gWorld != this) return;
    gWorld = nullptr;
    gTime = &gDefaultTime;
}

// ---- objects and components ----

GameObject* World::CreateObject(std::string name, Transform* parent) {
    if (parent != nullptr) {
        PLATFORM_ASSERT(parent->gameObject()->walk_ != static_cast<std::uint8_t>(Walk::Destruction),
                        "cannot create an object under one that is being destroyed");
    }
    std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
    GameObject* object = owned.get();
    // The index is the object's slot in both objects_ and tagCodes_, so the two must grow and
    // shrink together. DestroyObjectNow and NoteTag find the slot through it.
    object->worldIndex_ = static_cast<std::int32_t>(objects_.size());
    objects_.push_back(std::move(owned));
    tagCodes_.push_back(TagCode(object->tag_));
    if (parent != nullptr) {
        parent->children_.push_back(&object->transform_);
        object->transform_.parent_ = parent;
        // The new object has no components from callers yet, so the state of the parent is simply
        // copied and no activation walk is needed.
        object->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    }
    return object;
}

// Takes ownership and enters the component in its phase lists. Inside a batch the callbacks wait
// for EndBatch; on an inactive object they wait for RefreshActivation; otherwise Awake and
// OnEnable run before this returns.
void World::Attach(GameObject& object, std::unique_ptr<Component> owned, std::uint8_t phaseMask) {
    Component& component = *owned;
    component.gameObject_ = &object;
    component.transform_ = &object.transform_;
    component.phaseMask_ = phaseMask;
    if (component.hearsTriggerStay()) ++object.stayListeners_;
    object.components_.push_back(std::move(owned));
    for (int list = 0; list < kPhaseListCount; ++list) {
        // Bit n of the mask stands for list n: a mask of 5 (binary 101) enters lists 0 and 2 and
        // skips list 1.
        if ((phaseMask & (1u << list)) == 0) continue;
        component.phaseIndex_[list] = static_cast<std::int32_t>(lists_[list].size());
        // Entered as not runnable; RefreshRunnable turns the entry on after Start.
        lists_[list].push_back({&component, false});
    }
    if (batchDepth_ > 0) {
        component.inBatch_ = true;
        pendingAwake_.push_back(&component);
        return;
    }
    if (!object.activeInHierarchy_) return;
    AwakeComponent(component);
    EnableComponent(component);
}

void World::AwakeComponent(Component& component) {
    if (component.awoken_) return;
    // Set before the callback, so an Awake that leads back here does not run a second time.
    component.awoken_ = true;
    if (component.publisher_ != nullptr) component.publisher_(&component, true);
    Guarded(component, "Awake", [&] { component.Awake(); });
}

// Calls OnEnable only if the component is awake, switched on itself, on an object active in the
// hierarchy and not already enabled. Callers can therefore call it freely without testing first.
void World::EnableComponent(Component& component) {
    if (component.enabledCalled_ || !component.awoken_ || !component.enabledSelf_ || component.isTransform_ ||
        !component.gameObject_->activeInHierarchy_) {
        return;
    }
    component.enabledCalled_ = true;
    RefreshRunnable(component);
    Guarded(component, "OnEnable", [&] { component.OnEnable(); });
    // OnEnable may have disabled the component again, so the flag is read afresh. The queue flag
    // keeps a component that is switched off and on before its Start from being queued twice.
    if (component.enabledCalled_ && !component.started_ && !component.inStartQueue_) {
        component.inStartQueue_ = true;
        startQueue_.push_back(&component);
    }
}

// OnDisable answers an earlier OnEnable: a component that was never enabled, or is already
// disabled, gets no call.
void World::DisableComponent(Component& component) {
    if (!component.enabledCalled_) return;
    component.enabledCalled_ = false;
    RefreshRunnable(component);
    Guarded(component, "OnDisable", [&] { component.OnDisable(); });
}

// Copies the state into the list entries, so that RunPhase can skip a component without touching
// its memory. It must follow each change of started_ or enabledCalled_. A negative index means the
// component is not on that list.
void World::RefreshRunnable(Component& component) {
    const bool runnable = component.started_ && component.enabledCalled_;
    for (int list = 0; list < kPhaseListCount; ++list) {
        const std::int32_t index = component.phaseIndex_[list];
        if (index >= 0) lists_[list][static_cast<std::size_t>(index)].runnable = runnable;
    }
}

void World::SetEnabled(Component& component, bool enabled) {
    if (component.enabledSelf_ == enabled) return;
    // On an inactive object only this flag changes; EnableComponent then returns early, and a
    // later activation reads the flag.
    component.enabledSelf_ = enabled;
    if (enabled) {
        EnableComponent(component);
    } else {
        DisableComponent(component);
    }
}

void World::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    if (object.walk_ == static_cast<std::uint8_t>(Walk::Destruction)) {
        object.activeSelf_ = active;  // it is going away: no callbacks
        return;
    }
    // A second walk over objects still being walked would mix its callbacks with those of the
    // first, so this is refused.
    PLATFORM_ASSERT(object.walk_ == static_cast<std::uint8_t>(Walk::None),
                    "SetActive on an object that is itself being activated or deactivated (called from an "
                    "Awake/OnEnable/OnDisable below it); change it afterwards, e.g. in a delayed call");
    object.activeSelf_ = active;
    RefreshActivation(object);
}

// With activeSelfOnly, a child switched off itself is left out together with everything below it,
// since a change above cannot alter their state. The root is added without a test.
void World::CollectSubtree(GameObject& root, bool activeSelfOnly, std::vector<GameObject*>& out) {
    // Pre-order: a parent before its children.
    out.push_back(&root);
    for (Transform* child : root.transform_.children_) {
        GameObject& childObject = *child->gameObject();
        if (!activeSelfOnly || childObject.activeSelf_) CollectSubtree(childObject, activeSelfOnly, out);
    }
}

// Lends a cleared list whose capacity survives from earlier walks. Walks nest, because a callback
// may start another one, so each depth has its own list, and each TakeScratch needs one
// ReleaseScratch in reverse order.
std::vector<GameObject*>& World::TakeScratch() {
    if (scratchDepth_ == scratch_.size()) scratch_.emplace_back();
    std::vector<GameObject*>& list = scratch_[scratchDepth_++];
    list.clear();
    return list;
}

void World::ReleaseScratch() {
    --scratchDepth_;
}

// Works out whether the root is now active in the hierarchy and, if that changed, carries it to
// the subtree. Under an inactive parent, switching the object on changes only its own flag and
// ends at the early return.
void World::RefreshActivation(GameObject& root) {
    const Transform* parent = root.transform_.parent_;
    const bool active = root.activeSelf_ && (parent == nullptr || parent->gameObject()->activeInHierarchy_);
    if (active == root.activeInHierarchy_) return;

    std::vector<GameObject*>& walked = TakeScratch();
    CollectSubtree(root, true, walked);
    // The whole part is marked before the first callback, so each callback sees the final state of
    // all of it, and SetActive or CheckReparent on a walked object asserts.
    for (GameObject* object : walked) {
        object->activeInHierarchy_ = active;
        object->walk_ = static_cast<std::uint8_t>(Walk::Activation);
    }
    if (active) {
        // Every Awake of the newly active part first, then every OnEnable.
        for (GameObject* object : walked) {
            // Size and active state are read on each turn: a callback may add components, or
            // switch off an ancestor of the root and so end the walk for this object.
            for (std::size_t i = 0; i < object->components_.size() && object->activeInHierarchy_; ++i) {
                Component& component = *object->components_[i];
                // A component of an open batch is left to EndBatch. The OnEnable pass skips it
                // too, because it is not yet awake.
                if (!component.inBatch_) AwakeComponent(component);
            }
        }
        for (GameObject* object : walked) {
            for (std::size_t i = 0; i < object->components_.size() && object->activeInHierarchy_; ++i) {
                EnableComponent(*object->components_[i]);
            }
        }
    } else {
        for (GameObject* object : walked) {
            for (std::size_t i = 0; i < object->components_.size(); ++i) {
                Component& component = *object->components_[i];
                DisableComponent(component);
                if (component.routineRefs_ > 0) routines.StopHostedBy(component);
            }
        }
    }
    for (GameObject* object : walked) object->walk_ = static_cast<std::uint8_t>(Walk::None);
    ReleaseScratch();
}

void World::CheckReparent(const GameObject& child, const GameObject* newParent) const {
    const bool quiet = child.walk_ == static_cast<std::uint8_t>(Walk::None) &&
                       (newParent == nullptr || newParent->walk_ == static_cast<std::uint8_t>(Walk::None));
    PLATFORM_ASSERT(quiet,
                    "cannot change an object's parent while it (or the new parent) is being activated, "
                    "deactivated or destroyed; do it afterwards, e.g. in a delayed call");
}

// Only queues the request; ProcessDestroys carries it out. The destroying flag is set for an
// immediate request alone, so repeats are dropped, while an object with a delayed request can
// still be destroyed sooner. A delay of 2.5 asked at time 10 falls due at 12.5; zero or less means
// immediate.
void World::RequestDestroy(Object& target, bool isObject, float delay) {
    if (isObject) {
        GameObject& object = static_cast<GameObject&>(target);
        if (object.transform_.objectDestroying_) return;
        if (delay > 0.f) {
            delayedDestroys_.push_back({Handle<Object>(&target), true, time.time + delay});
            return;
        }
        object.transform_.objectDestroying_ = true;
    } else {
        Component& component = static_cast<Component&>(target);
        PLATFORM_ASSERT(!component.isTransform_, "a Transform cannot be destroyed; destroy its object instead");
        if (component.destroyQueued_) return;
        if (delay > 0.f) {
            delayedDestroys_.push_back({Handle<Object>(&target), false, time.time + delay});
            return;
        }
        component.destroyQueued_ = true;
    }
    destroyQueue_.push_back({Handle<Object>(&target), isObject, 0.0});
}

// ---- batches ----

void World::EndBatch() {
    PLATFORM_ASSERT(batchDepth_ > 0, "a creation batch ended that never began");
    // Batches nest, and only the end of the outermost one runs the callbacks.
    if (--batchDepth_ > 0) return;
    std::vector<Component*> pending;
    // Callbacks may open a batch of their own and fill pendingAwake_ again, so the list is moved
    // out before it is walked.
    pending.swap(pendingAwake_);
    for (Component* component : pending) {
        // Cleared for all before the first Awake, so that an activation started by one of them no
        // longer skips the others. Null entries are components destroyed while they waited.
        if (component != nullptr) component->inBatch_ = false;
    }
    // Every object of the batch exists: all Awake first, then all OnEnable, in creation order.
    for (Component* component : pending) {
        // Components on inactive objects stay asleep here and get their Awake when
        // RefreshActivation reaches them.
        if (component != nullptr && component->gameObject_->activeInHierarchy_) AwakeComponent(*component);
    }
    for (Component* component : pending) {
        if (component != nullptr) EnableComponent(*component);
    }
    if (pendingAwake_.empty()) {
        pending.clear();
        pendingAwake_.swap(pending);  // keep the capacity
    }
}

// ---- frame phases ----

void World::AdvanceTime(double frameSeconds) {
    // A long stall counts as at most maximumDeltaTime, and a negative frame time as zero. The
    // unscaled time is capped as well, so it can fall behind the real clock.
    const double capped = std::clamp(frameSeconds, 0.0, static_cast<double>(Time::maximumDeltaTime));
    const float real = static_cast<float>(capped);
    time.unscaledDeltaTime = real;
    // A 0.02 s frame at a timeScale of 0.5 moves the game time by 0.01 s and the unscaled time by
    // 0.02 s.
    time.deltaTime = real * time.timeScale;
    time.unscaledTime += real;
    time.time += time.deltaTime;
    ++time.frameCount;
}

void World::FlushStarts() {
    // The size is read on each turn, so components queued by a Start get theirs in this same
    // flush.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* component = startQueue_[i];
        if (component == nullptr) continue;
        // The slot is emptied along with the flag, since ForgetComponent searches the queue only
        // while the flag is set.
        startQueue_[i] = nullptr;
        component->inStartQueue_ = false;
        // A component disabled while it waited is dropped here; since started_ is still false, its
        // next enabling queues it again.
        if (component->started_ || !component->enabledCalled_) continue;
        component->started_ = true;
        Guarded(*component, "Start", [&] { component->Start(); });
        // Runnable only after Start has returned, and only if Start did not disable the component.
        RefreshRunnable(*component);
    }
    startQueue_.clear();
}

// Gives true once, after the first scene has been built, and false from then on.
bool World::TakeStartupResume() {
    if (!startupResumePending_) return false;
    startupResumePending_ = false;
    return true;
}

void World::RunFixedSteps(const std::function<void()>& afterFixedUpdate) {
    // Time short of a whole step is carried over: with a step of 0.02, a frame of 0.05 runs two
    // steps and leaves 0.01 for the next frame.
    fixedAccumulator_ += time.deltaTime;
    const double step = time.fixedDeltaTime;
    // A hair of tolerance so that float frame times summing to a whole step count as one.
    while (fixedAccumulator_ + 1e-7 >= step) {
        fixedAccumulator_ -= step;
        time.inFixedStep = true;
        RunPhase(kFixedUpdateList);
        afterFixedUpdate();
        time.inFixedStep = false;
    }
}

// Calls one phase on the runnable entries in list order. Entries are looked up by index each time,
// because a callback that adds a component can make the vector move its storage.
void World::RunPhase(PhaseList list) {
    std::vector<PhaseEntry>& entries = lists_[list];
    // Components added during the phase go at the end and wait for the next phase (and their Start).
    const std::size_t count = entries.size();
    // Instantiated twice, so the question of a long list is settled at compile time and costs the
    // loop nothing.
    const auto run = [&](auto longList) {
        for (std::size_t i = 0; i < count; ++i) {
            // The components are far apart in memory: ask for one a few calls ahead while this one runs. A long
            // list outgrows the caches: then ask, nearer, for the transform of one that came in meanwhile (most
            // callbacks move their object). A short one stays in the caches from frame to frame.
            if (i + kPrefetchAhead < count) __builtin_prefetch(entries[i + kPrefetchAhead].component);
            if constexpr (decltype(longList)::value) {
                // A hole is not runnable, so this test also keeps transform() from being called on
                // a null component.
                if (i + kPrefetchAhead / 2 < count && entries[i + kPrefetchAhead / 2].runnable) {
                    __builtin_prefetch(&entries[i + kPrefetchAhead / 2].component->transform()->localPosition());
                }
            }
            // Read when its turn comes, so a component disabled by an earlier callback of this
            // phase is already skipped.
            if (!entries[i].runnable) continue;
            Component& component = *entries[i].component;
            // Each call has its own try: an error is logged, the rest of the phase goes on, and
            // the component stays runnable for the next frame.
            try {
                switch (list) {
                    case kFixedUpdateList:
                        CallPhase<kFixedUpdateList>(component);
                        break;
                    case kUpdateList:
                        CallPhase<kUpdateList>(component);
                        break;
                    case kLateUpdateList:
                        CallPhase<kLateUpdateList>(component);
                        break;
                }
            } catch (const std::exception& error) {
                LogCallbackError(component, kPhaseNames[list], error.what());
            } catch (...) {
                LogCallbackError(component, kPhaseNames[list], "unknown exception");
            }
        }
    };
    if (count >= kManyEntries) {
        run(std::true_type{});
    } else {
        run(std::false_type{});
    }
}

void World::RunRoutinesAndInvokes() {
    routines.ResumeDue();
    invokes.FireDue(time.time);
}

// Destruction comes before scene loads, so what was asked to go is gone before a new scene is
// built. Compact comes last, to close the holes the earlier steps leave.
void World::EndOfFrame() {
    ProcessDestroys();
    ProcessSceneLoads();
    routines.Reap();
    Compact();
}

// Reaches awoken components on active objects, disabled components included. The count is taken
// first, so objects created by these callbacks are not called; with quit set, paused is ignored.
void World::Deliver(bool quit, bool paused) {
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* object = objects_[i].get();
        if (object == nullptr || !object->activeInHierarchy_) continue;
        for (std::size_t j = 0; j < object->components_.size(); ++j) {
            Component& component = *object->components_[j];
            if (!component.awoken_) continue;
            if (quit) {
                Guarded(component, "OnApplicationQuit", [&] { component.OnApplicationQuit(); });
            } else {
                Guarded(component, "OnApplicationPause", [&] { component.OnApplicationPause(paused); });
            }
        }
    }
}

// ---- destruction ----

void World::ProcessDestroys() {
    const std::int64_t now = Micros(time.time);
    bool anyDue = false;
    for (std::size_t i = 0; i < delayedDestroys_.size(); ++i) {
        DestroyRequest& request = delayedDestroys_[i];
        if (Micros(request.due) > now) continue;
        // Due requests go through RequestDestroy again, which drops them if the target is already
        // queued. With no delay it appends only to destroyQueue_, so the reference into
        // delayedDestroys_ stays valid.
        if (Object* target = request.target.get()) RequestDestroy(*target, request.isObject, 0.f);
        request.target.Reset();
        anyDue = true;
    }
    if (anyDue) {
        std::erase_if(delayedDestroys_, [](const DestroyRequest& request) { return !request.target; });
    }
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        // Copied, because an OnDestroy may append a request and move the queue. Such late requests
        // are handled in this same loop.
        const DestroyRequest request = destroyQueue_[i];
        Object* target = request.target.get();
        // The target may have gone already, for example a child destroyed along with its parent.
        if (target == nullptr) continue;
        if (request.isObject) {
            DestroyObjectNow(static_cast<GameObject&>(*target));
        } else {
            DestroyComponentNow(static_cast<Component&>(*target));
        }
    }
    destroyQueue_.clear();
}

// Destroys the object and everything below it in separate passes: mark, disable, stop routines,
// OnDestroy, release. All callbacks are over before the first object is freed, so they can still
// reach any other dying object.
void World::DestroyObjectNow(GameObject& root) {
    std::vector<GameObject*>& dying = TakeScratch();
    // Inactive children are included, since they go with the parent too.
    CollectSubtree(root, false, dying);
    for (GameObject* object : dying) {
        object->transform_.objectDestroying_ = true;
        // From here on SetActive makes no callbacks, and CreateObject and CheckReparent refuse to
        // work with these objects.
        object->walk_ = static_cast<std::uint8_t>(Walk::Destruction);
    }
    for (GameObject* object : dying) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) DisableComponent(*object->components_[i]);
    }
    for (GameObject* object : dying) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (component.routineRefs_ > 0) routines.StopReferencing(component);
        }
    }
    for (GameObject* object : dying) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            // An object that was never active has components that were never awoken; they go
            // without OnDestroy.
            if (!component.awoken_ || component.isTransform_) continue;
            Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
            if (component.publisher_ != nullptr) component.publisher_(&component, false);
        }
    }
    // Frames of the stopped routines go before the components they point into.
    for (GameObject* object : dying) {
        // A second pass, because OnDisable or OnDestroy may have started routines since the first.
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (component.routineRefs_ > 0) routines.StopReferencing(component);
        }
    }
    routines.Reap();
    if (Transform* parent = root.transform_.parent_) {
        // Only the root is unlinked; the links below it disappear with the subtree.
        std::erase(parent->children_, &root.transform_);
        root.transform_.parent_ = nullptr;
    }
    // Children before parents.
    for (auto it = dying.rbegin(); it != dying.rend(); ++it) {
        GameObject* object = *it;
        for (const auto& component : object->components_) ForgetComponent(*component);
        // The slot is left null rather than erased, so the worldIndex_ of other objects stays
        // right until Compact.
        objects_[static_cast<std::size_t>(object->worldIndex_)].reset();
        holes_ = true;
    }
    ReleaseScratch();
}

void World::DestroyComponentNow(Component& component) {
    GameObject& object = *component.gameObject_;
    DisableComponent(component);
    if (component.routineRefs_ > 0) routines.StopReferencing(component);
    if (component.awoken_) Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    if (component.publisher_ != nullptr) component.publisher_(&component, false);
    if (component.routineRefs_ > 0) routines.StopReferencing(component);
    routines.Reap();
    ForgetComponent(component);
    // Must come before the erase below, which frees the component and ends the use of the
    // reference.
    if (component.hearsTriggerStay()) --object.stayListeners_;
    std::erase_if(object.components_,
                  [&](const std::unique_ptr<Component>& owned) { return owned.get() == &component; });
}

// Removes the raw pointers to the component from lists, queues and invokes, and so must run before
// it is freed. Publishers can be told false here a second time, after the destroy functions, and
// must bear that.
void World::ForgetComponent(Component& component) {
    for (int list = 0; list < kPhaseListCount; ++list) {
        const std::int32_t index = component.phaseIndex_[list];
        if (index < 0) continue;
        // Blanked, not erased: RunPhase skips the entry and the indices of the others stay valid.
        lists_[list][static_cast<std::size_t>(index)] = {nullptr, false};
        component.phaseIndex_[list] = -1;
        holes_ = true;
    }
    if (component.inStartQueue_) std::replace(startQueue_.begin(), startQueue_.end(), &component, (Component*)nullptr);
    if (component.inBatch_) std::replace(pendingAwake_.begin(), pendingAwake_.end(), &component, (Component*)nullptr);
    if (component.publisher_ != nullptr) component.publisher_(&component, false);
    if (invokes.size() > 0) invokes.Cancel(component, std::nullopt);
}

// Slides the survivors down in order and renumbers them: of entries A, null, C, the last moves
// from 1 past the hole to index 1. It must not run while a phase list or objects_ is being walked.
void World::Compact() {
    if (!holes_) return;
    holes_ = false;
    for (int list = 0; list < kPhaseListCount; ++list) {
        std::vector<PhaseEntry>& entries = lists_[list];
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].component == nullptr) continue;
            entries[i].component->phaseIndex_[list] = static_cast<std::int32_t>(kept);
            entries[kept++] = entries[i];
        }
        entries.resize(kept);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        objects_[i]->worldIndex_ = static_cast<std::int32_t>(kept);
        if (kept != i) {
            objects_[kept] = std::move(objects_[i]);
            // The tag code moves with its object, so both arrays keep the same index.
            tagCodes_[kept] = tagCodes_[i];
        }
        ++kept;
    }
    objects_.resize(kept);
    tagCodes_.resize(kept);
}

std::uint64_t World::TagCode(std::string_view tag) {
    // FNV-1a: equal tags give equal codes; a shared code only costs a string compare.
    std::uint64_t code = 14695981039346656037ull;
    // The cast keeps bytes above 127 from being sign-extended where char is signed. The product
    // wraps at 64 bits, as the hash intends.
    for (const char c : tag) code = (code ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return code;
}

// Needed after each change of a tag, or the stored code would still be that of the old one. An
// object without a slot is ignored.
void World::NoteTag(const GameObject& object) {
    if (object.worldIndex_ < 0 || static_cast<std::size_t>(object.worldIndex_) >= tagCodes_.size()) return;
    tagCodes_[static_cast<std::size_t>(object.worldIndex_)] = TagCode(object.tag_);
}

// ---- scenes ----

void World::ProcessSceneLoads() {
    // Loads requested while a scene is being built lie beyond this count and wait for the next
    // call.
    const std::size_t count = scenes.requests.size();
    if (count == 0) return;
    std::size_t processed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (scenes.requests[i].readyFrame > time.frameCount) continue;
        const std::shared_ptr<SceneLoadState> load = scenes.requests[i].load;
        // An emptied load marks the request as handled for the erase below; the local copy keeps
        // the state alive through the build.
        scenes.requests[i].load.reset();
        ++processed;
        BuildScene(load->name);
        load->done = true;
    }
    if (processed > 0) {
        std::erase_if(scenes.requests, [](const SceneState::Request& request) { return !request.load; });
    }
}

void World::BuildScene(std::string_view name) {
    const SceneBuilder* builder = FindSceneBuilder(name);
    if (builder == nullptr) {
        LogError("scene", "no scene is registered as \"" + std::string(name) + "\"");
        return;
    }
    // Copied before the unload, since the view may point at text owned by something that is about
    // to be destroyed.
    const std::string sceneName(name);
    // Unload: every root not kept across scenes goes, with its children.
    std::vector<GameObject*>& roots = TakeScratch();
    for (const auto& object : objects_) {
        if (object && object->transform_.parent_ == nullptr && !object->persistent_) roots.push_back(object.get());
    }
    for (GameObject* root : roots) DestroyObjectNow(*root);
    ReleaseScratch();
    // Carries out what the OnDestroy callbacks asked to destroy, before the new scene is built.
    ProcessDestroys();

    // The batch holds back the callbacks until the scene is complete and scenes.active already
    // names it.
    BeginBatch();
    try {
        (*builder)();
    } catch (const std::exception& error) {
        LogError("scene", "building \"" + sceneName + "\" ended by an error: " + error.what());
    }
    scenes.active = sceneName;
    scenes.history.push_back(sceneName);
    EndBatch();
    if (!startupResumeDone_) {
        startupResumeDone_ = true;
        startupResumePending_ = true;
    }
    routines.Reap();
    Compact();
}

void World::Teardown() {
    // Destroy everything, kept objects included; objects made by OnDestroy get a few more rounds.
    for (int round = 0; round < 8 && !objects_.empty(); ++round) {
        std::vector<GameObject*>& roots = TakeScratch();
        for (const auto& object : objects_) {
            if (object && object->transform_.parent_ == nullptr) roots.push_back(object.get());
        }
        for (GameObject* root : roots) DestroyObjectNow(*root);
        ReleaseScratch();
        destroyQueue_.clear();
        delayedDestroys_.clear();
        Compact();
    }
    // Routines are stopped and reaped before the last objects go, since their frames may point
    // into components.
    routines.StopAll();
    routines.Reap();
    invokes.Clear();
    scenes.requests.clear();
    objects_.clear();
    tagCodes_.clear();
}

}  // namespace platform::detail
