// Per-frame cost of the engine: N objects, each with an Update that moves it and a routine that turns it
// every frame (and, in the tween variant, an endless scale tween). Reports nanoseconds per object-frame
// and heap allocations per frame (steady state: 0). BareFrameLoop and BareFrameLoopWithTween do the same
// work in plain C++ without the engine (a virtual Update, a coroutine per object, an eased ping-pong
// scale); the ...BesidePlainCpp variants step both in the same loop and report the engine's ratio to it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <coroutine>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "SideBySide.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "support/TestWorld.h"

namespace {

long gAllocations = 0;

}  // namespace

// Counts every heap allocation of the program (the benchmark is single-threaded).
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
    throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace {

using namespace platform;

class Mover : public Behaviour {
public:
    void Update() override { transform()->Translate({0.f, 0.f, speed * Time::deltaTime()}); }
    Routine Spin() {
        for (;;) {
            transform()->Rotate({0.f, 1.f, 0.f});
            co_await NextFrame{};
        }
    }
    float speed = 1.f;
};

// One object of the measured world; what each object carries is decided here.
GameObject* MakeMover(int index) {
    GameObject* object = GameObject::Create("Mover");
    object->transform()->SetPosition({static_cast<float>(index % 40), 0.f, static_cast<float>(index / 40)});
    auto* mover = object->AddComponent<Mover>();
    mover->StartCoroutine(mover->Spin());
    return object;
}

void AddObject(int index) {
    MakeMover(index);
}

void AddObjectWithTween(int index) {
    GameObject* object = MakeMover(index);
    Tween::Scale(*object, {1.2f, 1.2f, 1.2f}, 1.f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::PingPong);
}

// The same frame with nothing to do in Update and the routine: what the engine itself costs.
class Idle : public Behaviour {
public:
    void Update() override { benchmark::ClobberMemory(); }
    Routine Wait() {
        for (;;) co_await NextFrame{};
    }
};

void AddIdleObject(int /*index*/) {
    auto* idle = GameObject::Create("Idle")->AddComponent<Idle>();
    idle->StartCoroutine(idle->Wait());
}

template <void (*Add)(int)>
void FrameLoop(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    testing_support::TestWorld world;
    for (int i = 0; i < objects; ++i) Add(i);
    world.Step(3);  // every Start done, every list at its size

    const long allocationsBefore = gAllocations;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) world.Step(1);
    const auto end = std::chrono::steady_clock::now();

    const double frames = static_cast<double>(state.iterations());
    const double nanoseconds = std::chrono::duration<double, std::nano>(end - begin).count();
    state.counters["ns_per_object_frame"] = nanoseconds / (frames * objects);
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations - allocationsBefore) / frames;
}

// Destroying N objects that each run a routine, all in the same frame (a scene unload): the time per object
// stays the same as N grows.
void DestroyObjectsRunningRoutines(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    testing_support::TestWorld world;
    std::vector<GameObject*> made;
    double seconds = 0;
    for (auto _ : state) {
        made.clear();
        for (int i = 0; i < objects; ++i) made.push_back(MakeMover(i));
        world.Step(1);
        const auto begin = std::chrono::steady_clock::now();
        for (GameObject* object : made) Destroy(object);
        world.Step(1);
        const double destroying = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        seconds += destroying;
        state.SetIterationTime(destroying);
    }
    state.counters["ns_per_object"] = seconds * 1e9 / (static_cast<double>(state.iterations()) * objects);
}

// ---- the same work in plain C++ ----

// A coroutine resumed once a frame, suspended at every co_await.
struct BareRoutine {
    struct promise_type {
        BareRoutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::abort(); }
    };
    std::coroutine_handle<promise_type> handle;
};

struct BareObject {
    virtual ~BareObject() { handle.destroy(); }
    virtual void Update(float dt) = 0;
    Vector3 position{0.f};
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    Vector3 scale{1.f};
    std::coroutine_handle<BareRoutine::promise_type> handle;
};

struct BareMover final : BareObject {
    void Update(float dt) override { position += rotation * Vector3(0.f, 0.f, speed * dt); }
    BareRoutine Spin() {
        for (;;) {
            rotation = rotation * Euler(0.f, 1.f, 0.f);
            co_await std::suspend_always{};
        }
    }
    float speed = 1.f;
};

// An endless eased ping-pong of an object's scale, kept in one array.
struct BareScaleTween {
    BareObject* target;
    Vector3 from, to;
    float duration, elapsed = 0.f;
    bool forward = true;
    void Advance(float dt) {
        elapsed += dt;
        while (elapsed >= duration) {
            elapsed -= duration;
            forward = !forward;
        }
        const float t = elapsed / duration;
        const float eased = -(std::cos(3.14159265f * t) - 1.f) / 2.f;
        target->scale = forward ? from + (to - from) * eased : to + (from - to) * eased;
    }
};

// The plain C++ world of N objects; Step is one frame of it.
template <bool WithTween>
struct BareFrame {
    explicit BareFrame(int objects) {
        for (int i = 0; i < objects; ++i) {
            auto mover = std::make_unique<BareMover>();
            mover->position = {static_cast<float>(i % 40), 0.f, static_cast<float>(i / 40)};
            mover->handle = mover->Spin().handle;
            if (WithTween) tweens.push_back({mover.get(), mover->scale, {1.2f, 1.2f, 1.2f}, 1.f});
            all.push_back(std::move(mover));
        }
    }
    void Step() {
        for (auto& object : all) object->Update(dt);
        for (auto& object : all) object->handle.resume();
        for (BareScaleTween& tween : tweens) tween.Advance(dt);
        benchmark::ClobberMemory();
    }
    const float dt = 1.f / 60.f;
    std::vector<std::unique_ptr<BareObject>> all;
    std::vector<BareScaleTween> tweens;
};

template <bool WithTween>
void BareFrameLoop(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    BareFrame<WithTween> bare(objects);
    const long allocationsBefore = gAllocations;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) bare.Step();
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(bare.all.front()->position);

    const double frames = static_cast<double>(state.iterations());
    const double nanoseconds = std::chrono::duration<double, std::nano>(end - begin).count();
    state.counters["ns_per_object_frame"] = nanoseconds / (frames * objects);
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations - allocationsBefore) / frames;
}

// The engine's frame and the plain C++ one stepped in the same loop, each timed on its own, so that the
// ratio is read under the same load; the reported time is the engine's.
template <void (*Add)(int), bool WithTween>
void FrameLoopBesidePlainCpp(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    testing_support::TestWorld world;
    for (int i = 0; i < objects; ++i) Add(i);
    world.Step(3);
    BareFrame<WithTween> bare(objects);
    const SideBySideSeconds seconds = StepSideBySide(
        state, [&] { world.Step(1); }, [&] { bare.Step(); });
    const double objectFrames = static_cast<double>(state.iterations()) * objects;
    state.counters["ns_per_object_frame"] = seconds.ours * 1e9 / objectFrames;
    state.counters["bare_ns_per_object_frame"] = seconds.reference * 1e9 / objectFrames;
    state.counters["ratio"] = seconds.ours / seconds.reference;
}

BENCHMARK(FrameLoop<AddObject>)->Name("FrameLoop")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameLoop<AddObjectWithTween>)->Name("FrameLoopWithTween")->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameLoop<AddIdleObject>)->Name("FrameLoopIdle")->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DestroyObjectsRunningRoutines)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BareFrameLoop<false>)->Name("BareFrameLoop")->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareFrameLoop<true>)->Name("BareFrameLoopWithTween")->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameLoopBesidePlainCpp<AddObject, false>)
    ->Name("FrameLoopBesidePlainCpp")
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameLoopBesidePlainCpp<AddObjectWithTween, true>)
    ->Name("FrameLoopWithTweenBesidePlainCpp")
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
