#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace bench_support {

bool countingAllocations = false;
std::uint64_t allocationCount = 0;

}  // namespace bench_support

// GCC takes malloc and free inside replaced allocation functions for a mismatch once they are
// inlined into their callers; here they are the matching pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (bench_support::countingAllocations) ++bench_support::allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (bench_support::countingAllocations) ++bench_support::allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
