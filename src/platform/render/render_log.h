// Log lines of the drawing code: "[Render] ..." warnings in the game's log (rt::Log).
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/core/log.h"

namespace rt::detail {

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
inline void renderLog(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Log::warning(std::string("[Render] ") + text);
}

}  // namespace rt::detail
