/*
 * Logs the type of an error that a detached task left behind.
 */
#include "platform/core/task.h"

#include <typeinfo>

#include "platform/core/log.h"

namespace rt::detail {

void logDetachedTaskError(std::exception_ptr error) {
    std::string type = "unknown";
    try {
        // Rethrowing gives access to the type; anything not derived from std::exception stays
        // "unknown".
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        type = typeid(e).name();
    } catch (...) {
    }
    Log::warning("[Task] a detached task ended with an error: " + type);
}

}  // namespace rt::detail
