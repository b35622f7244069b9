#include "platform/routine/Routine.h"

#include <mutex>
#include <new>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ROUTINE_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define ROUTINE_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define ROUTINE_POISON(address, size) ((void)(address), (void)(size))
#define ROUTINE_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

#include "platform/log/Log.h"
#include "platform/object/Behaviour.h"
#include "platform/object/World.h"

namespace platform {
namespace {

// Frames come in blocks of a multiple of a cache line, up to eight lines, carved from slabs of a few dozen:
// the frames of routines started together lie together, and a routine started every ball reuses a block
// instead of asking the heap. Larger frames go to the heap. Each thread keeps its own free blocks (a frame
// may end on another thread than it began: its block then serves there). Slabs are never given back, so a
// block is always memory of the program; a free block is poisoned for the address sanitizer, and only the
// bytes a frame asked for are opened to it.
constexpr std::size_t kLine = 64;
constexpr std::size_t kSizes = 8;
constexpr std::size_t kBlocksPerSlab = 32;

std::size_t SizeClass(std::size_t size) {
    return (size + kLine - 1) / kLine - 1;  // 0 for up to one line
}

struct FreeBlocks {
    std::vector<void*> bySize[kSizes];
};

// Every slab and every thread's free lists, never destroyed: frames may end during static destruction, and
// the leak checker sees all of it as in use.
struct Slabs {
    std::mutex lock;
    std::vector<void*> all;
    std::vector<FreeBlocks*> lists;
};
Slabs& AllSlabs() {
    static Slabs* slabs = new Slabs();
    return *slabs;
}

FreeBlocks& ThreadFreeBlocks() {
    thread_local FreeBlocks* blocks = nullptr;
    if (blocks == nullptr) {
        blocks = new FreeBlocks();
        Slabs& slabs = AllSlabs();
        const std::lock_guard<std::mutex> hold(slabs.lock);
        slabs.lists.push_back(blocks);
    }
    return *blocks;
}

void* TakeBlock(std::size_t sizeClass) {
    std::vector<void*>& blocks = ThreadFreeBlocks().bySize[sizeClass];
    if (blocks.empty()) {
        const std::size_t block = (sizeClass + 1) * kLine;
        auto* slab = static_cast<char*>(::operator new (block* kBlocksPerSlab, std::align_val_t{kLine}));
        {
            Slabs& slabs = AllSlabs();
            const std::lock_guard<std::mutex> hold(slabs.lock);
            slabs.all.push_back(slab);
        }
        ROUTINE_POISON(slab, block * kBlocksPerSlab);
        blocks.reserve(blocks.size() + kBlocksPerSlab);
        for (std::size_t i = kBlocksPerSlab; i-- > 0;) blocks.push_back(slab + i * block);
    }
    void* frame = blocks.back();
    blocks.pop_back();
    return frame;
}

}  // namespace

namespace detail {

void* AllocateFrame(std::size_t size) {
    const std::size_t sizeClass = SizeClass(size);
    if (size == 0 || sizeClass >= kSizes) return ::operator new(size);
    void* frame = TakeBlock(sizeClass);
    ROUTINE_UNPOISON(frame, size);
    return frame;
}

void FreeFrame(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = SizeClass(size);
    if (size == 0 || sizeClass >= kSizes) return ::operator delete(frame);
    ROUTINE_POISON(frame, (sizeClass + 1) * kLine);
    try {
        ThreadFreeBlocks().bySize[sizeClass].push_back(frame);
    } catch (...) {
        // No room to keep it: the block stays unused (slabs are never given back anyway).
    }
}

}  // namespace detail

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Frame frame) noexcept {
    // A nested routine hands control back to the routine that awaits it.
    if (Frame parent = frame.promise().parent) return parent;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    error = std::current_exception();
    if (parent) return;  // the awaiting routine rethrows it
    std::string where = "a routine";
    const Behaviour* host = state != nullptr ? static_cast<const detail::RoutineState*>(state)->host : nullptr;
    if (host != nullptr) where = "a routine on " + host->name() + " (" + detail::ClassName(*host) + ")";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        LogError("engine", where + " ended by an error: " + failure.what());
    } catch (...) {
        LogError("engine", where + " ended by an unknown error");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (frame_) frame_.destroy();
        frame_ = other.frame_;
        other.frame_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (frame_) frame_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Frame awaiting) noexcept {
    promise_type& child = frame_.promise();
    child.parent = awaiting;
    child.state = awaiting.promise().state;
    if (child.state != nullptr) detail::RoutineScheduler::Adopt(child, *child.state);
    return frame_;
}

void Routine::await_resume() const {
    if (frame_ && frame_.promise().error) std::rethrow_exception(frame_.promise().error);
}

bool RoutineHandle::running() const {
    const detail::World* world = detail::World::Current();
    return world != nullptr && world->routines.Running(*this);
}

namespace detail {

void Suspend(Routine::Frame frame, WaitKind kind, double seconds, bool (*check)(void*), void* checked) {
    World::Require("a routine waited without a running Engine").routines.Suspend(frame, kind, seconds, check, checked);
}

void RetainOwner(Component* owner) {
    RoutineScheduler::RetainOwner(*owner);
}
void ReleaseOwner(Component* owner, bool foreign) {
    RoutineScheduler::ReleaseOwner(*owner, foreign);
}

}  // namespace detail
}  // namespace platform
