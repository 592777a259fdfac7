// The cloud-load marker: a file kept while a cloud load is written into the local stores, so a
// half-applied load is noticed at the next start and local writes and cloud saves are refused
// until the same account finishes it.
//
// Still partial: only the marker's path, whether it exists and the `Applying` and `Loading` flags
// exist (what the save-integrity guard and the start-up gate read). RequireOwner, RequireLoad,
// BeginApply with its ApplyScope, Complete and ClearAfterAccountReset are not built yet.
#pragma once

#include <filesystem>

#include "platform/core/static_resets.h"

namespace game {

class CloudLoadRecovery {
public:
    // Full path of "cloud-load.pending" in the data folder.
    static std::filesystem::path Marker();
    // True when the marker file exists. False when the data folder cannot be reached.
    static bool Pending();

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
