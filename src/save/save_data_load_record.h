// The outcome of the latest load of one save scope, as the integrity guard keeps it. Replaced
// whole on every report of its scope.
#pragma once

#include <cstdint>
#include <string>

#include "save/save_data_load_issue.h"

namespace game {

class SaveDataLoadRecord {
public:
    std::string Scope;      // the scope name, also the registry key
    std::string Key;        // a file name, a file path, or a cloud key with the prefix "Cloud:"
    SaveDataLoadIssue Issues = SaveDataLoadIssue::None;  // None for a success
    std::string Message;    // the owner's description of the outcome
    std::int32_t ItemCount = -1;  // -1 when not applicable
    std::int32_t ByteSize = 0;    // bytes read
    bool ExistingUserEvidence = false;  // whether the profile showed earlier play at the report
    std::string TimestampUtc;  // ISO 8601 UTC with seven fractional digits and "Z"
    // The record stands for a failed write of a file whose last good content is still in place
    // (the write is atomic). It stops cloud saves but not the next local write of the scope.
    bool WriteFailure = false;

    // Any issue at all keeps the cloud save from running.
    bool BlocksCloudSave() const { return Issues != SaveDataLoadIssue::None; }
    // The issues meet the blocking set (and the record is not a failed write).
    bool BlocksLocalWrite() const { return !WriteFailure && HasAny(Issues, kLocalWriteBlockingIssues); }

    // "{Scope}/{Key} issues={Issues} count={ItemCount} bytes={ByteSize} existing={True|False} msg={Message}"
    std::string ToString() const;
};

}  // namespace game
