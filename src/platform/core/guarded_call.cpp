/*
 * Turns an exception caught by guardedCall into a log line and a switched-off component.
 */
#include "platform/core/guarded_call.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace rt {

std::string componentClassName(const Component& component) { return demangledTypeName(typeid(component)); }

std::string demangledTypeName(const std::type_info& type) {
    // __cxa_demangle allocates with malloc, so the result is released with std::free. On failure
    // the raw name is returned.
    const char* raw = type.name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(raw);
}

void componentFailed(Component& component, std::string_view call, std::string_view what) {
    Log::error("[Component] " + component.gameObject().path() + " (" + componentClassName(component) + ") " +
               std::string(call) + " threw: " + std::string(what) + "; switched off");
    // Routines end before setEnabled(false), so none is left running when the component's disable
    // handling starts.
    component.stopAllRoutines();
    component.setEnabled(false);
}

}  // namespace rt
