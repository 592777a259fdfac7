// The one policy for an exception thrown out of a component's code: any lifecycle call (awake
// to onDestroy), contact call (onTriggerEnter2D...), application call (onApplicationPause...),
// or a step of one of its routines. The exception is logged as an error naming the object's
// path, the component's class, the call and what():
//
//   [Component] Canvas/NormalPanel/UserInfo (game::PlayerHud) update threw: bad index; switched off
//
// then the component is switched off (setEnabled(false), which calls its onDisable if it was
// enabled) and its routines end, and the caller goes on with the frame. The failed routine
// itself ends whole, outer routines included. A component stays off until code switches it on
// again.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace rt {

class Component;

// Logs the failure of `call` and switches the component off (see above).
void componentFailed(Component& component, std::string_view call, std::string_view what);

// The class of a component as the compiler names it ("game::PlayerHud").
std::string componentClassName(const Component& component);
// The readable name of a type ("game::StageManager"), or its raw name where it cannot be read.
std::string demangledTypeName(const std::type_info& type);

// Runs f (a call into the component's code); on an exception, applies the policy and returns
// false.
template <class F>
bool guardedCall(Component& component, std::string_view call, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        componentFailed(component, call, e.what());
    } catch (...) {
        componentFailed(component, call, "an exception that is not a std::exception");
    }
    return false;
}

}  // namespace rt
