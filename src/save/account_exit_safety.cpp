// Placeholder bodies until the exit sequence lands.
#include "save/account_exit_safety.h"

#include "common/invalid_operation_error.h"
#include "platform/data/json.h"

namespace game {

rt::Task<> AccountExitSafety::SaveThenResetAsync(std::function<rt::Task<>()>, std::function<void()>,
                                                 std::function<void()>) {
    throw InvalidOperationError("Not built yet.");
    co_return;
}
rt::Task<> AccountExitSafety::DeleteThenResetAsync(std::function<rt::Task<>()>, std::function<rt::Task<>()>,
                                                   std::function<void()>) {
    throw InvalidOperationError("Not built yet.");
    co_return;
}
CloudTextMap AccountExitSafety::SnapshotValues(const rt::Json&) { return {}; }
bool AccountExitSafety::Matches(const CloudTextMap&, const CloudTextMap&) { return false; }

}  // namespace game
