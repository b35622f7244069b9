// Per-frame cost of the engine: N objects, each with an Update that moves it and a routine that turns it
// every frame (and, in the tween variant, an endless scale tween). Reports nanoseconds per object-frame
// and heap allocations per frame (steady state: 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <new>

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

BENCHMARK(FrameLoop<AddObject>)->Name("FrameLoop")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameLoop<AddObjectWithTween>)->Name("FrameLoopWithTween")->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameLoop<AddIdleObject>)->Name("FrameLoopIdle")->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
