// The two-phase journal for leaving an account (logout or deletion): the operation is journalled
// before anything is touched, committed once the cloud side is done, and the local wipe is
// completed at once or, after a crash, before the next scene is loaded.
//
// Still partial: only the `Pending` flag exists, which the save-integrity guard reads to refuse
// local writes and cloud saves while a committed reset waits. The journal files and Journal,
// PreparedJournal, Prepare, Commit, Complete, ResumeCommittedReset, Completion and
// ConsumeCompletion are not built yet.
#pragma once

#include "platform/core/static_resets.h"

namespace game {

class AccountLocalReset {
public:
    // A committed reset is waiting to be completed.
    static inline bool Pending = false;

private:
    // A committed reset waits through scene reloads until it is completed.
    static inline const bool staticResets_ =
        rt::StaticResets::keep("AccountLocalReset", rt::StaticSpan::Program, Pending);
};

}  // namespace game
