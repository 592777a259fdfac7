// The benchmark program's heap allocation count: the program replaces the global allocation
// functions once (allocation_counter.cpp), and they count every allocation made while
// `countingAllocations` is set.
#pragma once

#include <cstdint>

namespace bench_support {

extern bool countingAllocations;
extern std::uint64_t allocationCount;

}  // namespace bench_support
