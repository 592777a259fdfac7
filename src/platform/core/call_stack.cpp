#include "platform/core/call_stack.h"

#include <cstdlib>
#include <memory>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define RT_HAVE_EXECINFO 1
#endif

namespace rt {

std::string currentCallStack() {
#ifdef RT_HAVE_EXECINFO
    constexpr int kMaxFrames = 64;
    void* frames[kMaxFrames];
    const int n = ::backtrace(frames, kMaxFrames);
    if (n <= 1) return {};
    std::unique_ptr<char*, void (*)(void*)> names(::backtrace_symbols(frames, n), std::free);
    if (!names) return {};
    std::string out;
    for (int i = 1; i < n; ++i) {
        if (!out.empty()) out += '\n';
        out += names.get()[i];
    }
    return out;
#else
    return {};
#endif
}

}  // namespace rt

// The switch is this file's own (a unity source compiles more files after it).
#undef RT_HAVE_EXECINFO
