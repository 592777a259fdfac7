// Log lines of the drawing code ("[Render] ..." on standard error).
#pragma once

#include <cstdarg>
#include <cstdio>

namespace rt::detail {

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
inline void renderLog(const char* format, ...) {
    std::fputs("[Render] ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

}  // namespace rt::detail
