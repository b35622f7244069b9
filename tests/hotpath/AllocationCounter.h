// Heap allocations made by this test program (every thread), counted by its own operator new.
#pragma once

namespace hotpath {

long AllocationsSoFar();

// How many allocations `work` made.
template <class Work>
long AllocationsDuring(Work&& work) {
    const long before = AllocationsSoFar();
    work();
    return AllocationsSoFar() - before;
}

}  // namespace hotpath
