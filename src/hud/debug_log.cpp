#include "hud/debug_log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace game {

namespace {

std::string TypeName(const std::exception& e) {
    const char* raw = typeid(e).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(raw);
}

}  // namespace

void DebugLog::LogException(const std::exception& exception) {
    rt::Log::error(TypeName(exception) + ": " + exception.what());
}

void DebugLog::LogException(const std::exception& exception, const rt::GameObject* /*context*/) {
    LogException(exception);
}

}  // namespace game
