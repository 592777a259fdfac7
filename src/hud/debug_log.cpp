/*
 * Writes exceptions to the error log as one line.
 */
#include "hud/debug_log.h"

#include "platform/core/guarded_call.h"

#include <typeinfo>

namespace game {


// typeid on the reference gives the thrown object's own type, not std::exception.
void DebugLog::LogException(const std::exception& exception) {
    rt::Log::error(rt::demangledTypeName(typeid(exception)) + ": " + exception.what());
}

void DebugLog::LogException(const std::exception& exception, const rt::GameObject* /*context*/) {
    LogException(exception);
}

}  // namespace game
