// The cloud-load marker: a file kept while a cloud load is written into the local stores, so a
// half-applied load is noticed at the next start and local writes and cloud saves are refused
// until the same account finishes it.
//
// "cloud-load.pending" in the data folder holds the player id of the account whose cloud data is
// being applied (plain UTF-8, no line end, flushed to the device). It exists from RequireLoad
// until Complete by that account or an account reset (ClearAfterAccountReset). While it exists
// outside an apply scope, the integrity guard refuses local writes and cloud saves. Main thread
// only.
#pragma once

#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/core/static_resets.h"

namespace game {

class CloudLoadRecovery {
public:
    // Full path of "cloud-load.pending" in the data folder.
    static std::filesystem::path Marker();
    // True when the marker file exists. False when the data folder cannot be reached.
    static bool Pending();

    // Throws InvalidOperationError "Interrupted cloud load belongs to a different account." when
    // `playerId` is empty or the marker exists with another whole text.
    static void RequireOwner(std::string_view playerId);
    // RequireOwner, then writes the marker when it is missing.
    static void RequireLoad(std::string_view playerId);

    // Open while the cloud load writes its records into the stores; disposing it (explicitly or
    // by destruction) clears Applying, every time.
    class ApplyScope {
    public:
        ApplyScope() = default;
        // A scope moved from no longer stands for the apply: only the one it moved to closes it
        // when destroyed.
        ApplyScope(ApplyScope&& other) noexcept : owns_(std::exchange(other.owns_, false)) {}
        ApplyScope& operator=(ApplyScope&& other) noexcept {
            if (this != &other) owns_ = std::exchange(other.owns_, false);
            return *this;
        }
        ApplyScope(const ApplyScope&) = delete;
        ApplyScope& operator=(const ApplyScope&) = delete;
        ~ApplyScope() {
            if (owns_) Dispose();
        }
        void Dispose() { CloudLoadRecovery::Applying = false; }

    private:
        bool owns_ = true;
    };
    // RequireLoad, sets Applying, returns the scope.
    [[nodiscard]] static ApplyScope BeginApply(std::string_view playerId);
    // RequireOwner, then deletes the marker when present.
    static void Complete(std::string_view playerId);
    // Deletes the marker when present (a completed account reset).
    static void ClearAfterAccountReset();

    // An apply scope is open: the cloud load is writing its records into the stores.
    static inline bool Applying = false;
    // A cloud load is being applied; the start panel waits while it runs.
    static inline bool Loading = false;

private:
    // An open apply scope and a running load outlive a scene reload.
    static inline const bool staticResets_ =
        rt::StaticResets::keep("CloudLoadRecovery", rt::StaticSpan::Program, Applying, Loading);
};

}  // namespace game
