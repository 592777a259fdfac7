// What the files of NimbusCloudSaveData share besides the class itself: an error's type name for
// the "[CloudSave]" warnings (never its message) and the stop of an operation whose component went
// away during a wait.
#pragma once

#include <exception>
#include <string>
#include <typeinfo>

#include "common/invalid_operation_error.h"
#include "platform/core/guarded_call.h"
#include "save/nimbus_cloud_save_data.h"

namespace game {

inline std::string TypeName(const std::exception& e) { return rt::demangledTypeName(typeid(e)); }

inline std::string TypeName(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return TypeName(e);
    } catch (...) {
        return "unknown error";
    }
}

// The operation was given up (its component or its account went away during a wait).
[[noreturn]] inline void NoLongerActive() { throw InvalidOperationError("Cloud operation is no longer active."); }

// The component went away during a wait: the operation stops without touching it again.
inline void RequireAlive(const rt::Ref<NimbusCloudSaveData>& self) {
    if (!self.get()) NoLongerActive();
}

}  // namespace game
