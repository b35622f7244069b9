// The engine's world: every object and component, the per-frame lists, the start and destroy queues,
// routines, delayed calls, scene state and time. Internal to the platform; game code uses the public
// headers. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/routine/InvokeQueue.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/SceneState.h"
#include "platform/time/Time.h"

namespace platform::detail {

enum PhaseList : int { kFixedUpdateList = 0, kUpdateList = 1, kLateUpdateList = 2 };

// Whether an object is inside an activation change or a destruction (what the hierarchy guard checks).
enum class Walk : std::uint8_t { None, Activation, Destruction };

class World {
public:
    explicit World(const Clock& clock);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the running engine, or null.
    static World* Current();
    static World& Require(const char* what);
    void MakeCurrent();
    void ReleaseCurrent();

    // Objects and components.
    GameObject* CreateObject(std::string name, Transform* parent);
    void Attach(GameObject& object, std::unique_ptr<Component> component, std::uint8_t phaseMask);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void RefreshActivation(GameObject& root);
    void CheckReparent(const GameObject& child, const GameObject* newParent) const;
    void RequestDestroy(Object& target, bool isObject, float delay);
    std::size_t objectCount() const { return objects_.size(); }
    GameObject* objectAt(std::size_t index) const { return objects_[index].get(); }
    // A short code of a tag, kept per object beside the list, so that a search by tag compares numbers
    // and reads only the objects whose code matches (most objects keep "Untagged").
    static std::uint64_t TagCode(std::string_view tag);
    void NoteTag(const GameObject& object);
    std::uint64_t tagCodeAt(std::size_t index) const { return tagCodes_[index]; }

    // Creation batches.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    // Frame phases.
    void AdvanceTime(double frameSeconds);
    void FlushStarts();
    // Each fixed step runs FixedUpdate of the components, then `afterFixedUpdate`.
    void RunFixedSteps(const std::function<void()>& afterFixedUpdate);
    void RunPhase(PhaseList list);
    void RunRoutinesAndInvokes();
    void EndOfFrame();
    // OnApplicationQuit (quit) or OnApplicationPause(paused) to every awake component of active objects.
    void Deliver(bool quit, bool paused);
    // The start-up resume is due once, after the first scene's Start.
    bool TakeStartupResume();

    // Scenes.
    void BuildScene(std::string_view name);  // now: unload, build, switch, Awake/OnEnable
    void Teardown();                         // destroys every object, kept ones included

    TimeState time;
    RoutineScheduler routines;
    InvokeQueue invokes;
    SceneState scenes;
    bool inFrame = false;

private:
    struct DestroyRequest {
        Handle<Object> target;
        bool isObject;
        double due;  // scaled time; 0 for "end of this frame"
    };

    void AwakeComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void RefreshRunnable(Component& component);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ForgetComponent(Component& component);
    void ProcessDestroys();
    void ProcessSceneLoads();
    void Compact();
    std::vector<GameObject*>& TakeScratch();
    void ReleaseScratch();
    void CollectSubtree(GameObject& root, bool activeSelfOnly, std::vector<GameObject*>& out);

    struct PhaseEntry {
        Component* component;
        bool runnable;
    };

    const Clock& clock_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::uint64_t> tagCodes_;  // TagCode of each object's tag, by world index
    std::vector<PhaseEntry> lists_[kPhaseListCount];
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> startQueue_;
    std::vector<DestroyRequest> destroyQueue_;
    std::vector<DestroyRequest> delayedDestroys_;
    std::deque<std::vector<GameObject*>> scratch_;
    std::size_t scratchDepth_ = 0;
    double fixedAccumulator_ = 0.0;
    int batchDepth_ = 0;
    bool holes_ = false;
    bool startupResumePending_ = false;
    bool startupResumeDone_ = false;
};

// Runs one callback; an exception ends it with a log line naming the component.
template <class Fn>
void Guarded(const Component& component, const char* callback, Fn&& fn);
void LogCallbackError(const Component& component, const char* callback, const char* what);
// The readable class name of a component, for log lines.
std::string ClassName(const Component& component);

template <class Fn>
void Guarded(const Component& component, const char* callback, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& error) {
        LogCallbackError(component, callback, error.what());
    } catch (...) {
        LogCallbackError(component, callback, "unknown exception");
    }
}

}  // namespace platform::detail
