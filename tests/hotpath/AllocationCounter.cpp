// Counts every heap allocation of this test program, so a test can show that a frame allocates nothing.
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace {

std::atomic<long> gAllocations{0};

void* Allocate(std::size_t size) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size != 0 ? size : 1);
}

// The physics library allocates through its own hook: count those too.
void* BulletAllocate(std::size_t size) {
    return Allocate(size);
}
void BulletFree(void* memory) {
    std::free(memory);
}
const bool gBulletCounted = [] {
    btAlignedAllocSetCustom(&BulletAllocate, &BulletFree);
    return true;
}();

}  // namespace

// Every plain form, so that each allocation is counted and freed by its own kind.
void* operator new(std::size_t size) {
    if (void* memory = Allocate(size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* memory = Allocate(size)) return memory;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace hotpath {

long AllocationsSoFar() {
    return gAllocations.load(std::memory_order_relaxed);
}

}  // namespace hotpath
