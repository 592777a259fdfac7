// The order of leaving an account (logout or deletion): the cloud side is finished and verified
// before the local wipe runs, and an error at any step stops the sequence with nothing wiped. A
// flow that prepared the reset journal before a sequence that then failed calls
// AccountLocalReset::ClearAbandoned. Also
// the invariant text form of a cloud payload and the read-back comparison every verified write
// uses.
#pragma once

#include <functional>
#include <string>

#include "platform/core/task.h"
#include "platform/data/json_fwd.h"
#include "save/cloud_text_map.h"

namespace game {

class AccountExitSafety {
public:
    // Awaits saveAndVerify, runs finalCheck, then reset. An error ends the sequence with it.
    static rt::Task<> SaveThenResetAsync(std::function<rt::Task<>()> saveAndVerify,
                                         std::function<void()> finalCheck, std::function<void()> reset);
    // Awaits deleteDataAndVerify, then deleteIdentity, then runs reset.
    static rt::Task<> DeleteThenResetAsync(std::function<rt::Task<>()> deleteDataAndVerify,
                                           std::function<rt::Task<>()> deleteIdentity,
                                           std::function<void()> reset);
    // Every value as invariant text (numbers with a point and no grouping, flags "True"/"False",
    // text unchanged, null empty); `values` is a JSON object. The keys and their order stay.
    static CloudTextMap SnapshotValues(const rt::Json& values);
    // False when `expected` is empty; else true exactly when every key of `expected` is in
    // `actual` with an ordinally equal value (extra keys of `actual` do not matter).
    static bool Matches(const CloudTextMap& expected, const CloudTextMap& actual);
    // Matches, except that the play time counts real seconds and may have grown since `expected`
    // was captured: "PlayTime" and the "PlayTime" field of "PlayerInfoDatas" may be greater (never
    // smaller) in `actual`; every other key and field must be equal.
    static bool MatchesAllowingPlayTimeGrowth(const CloudTextMap& expected, const CloudTextMap& actual);
};

}  // namespace game
