// The issue flags with which every load of saved data is reported to the integrity guard.
#pragma once

#include <cstdint>
#include <string>

namespace game {

enum class SaveDataLoadIssue : std::uint32_t {
    None = 0,
    ReadFailed = 1,               // unreadable, or empty although the player had played
    ObscuredFileReadFailed = 2,   // the protected file read failed
    ObscuredPrefsReadFailed = 4,  // reading the protected key-value store failed
    CheatingDetected = 8,         // the protected-file layer reported tampering
    DataIsNotGenuine = 16,        // ... the data is not genuine
    DataFromAnotherDevice = 32,   // ... the data was written on another device
    JsonParseFailed = 64,
    NullOrEmptyData = 128,
    EmptyButHadPrevious = 256,    // empty while the profile shows earlier play (added by the guard)
    VersionMismatch = 512,
    ValidationFailed = 1024,      // a shape or consistency check failed, or a write failed
    CloudHealthCheckFailed = 2048,
    CloudRevisionMismatch = 4096,
};

constexpr SaveDataLoadIssue operator|(SaveDataLoadIssue a, SaveDataLoadIssue b) {
    return static_cast<SaveDataLoadIssue>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr SaveDataLoadIssue operator&(SaveDataLoadIssue a, SaveDataLoadIssue b) {
    return static_cast<SaveDataLoadIssue>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr SaveDataLoadIssue& operator|=(SaveDataLoadIssue& a, SaveDataLoadIssue b) { return a = a | b; }

// True when `issues` holds at least one flag of `flags`.
constexpr bool HasAny(SaveDataLoadIssue issues, SaveDataLoadIssue flags) {
    return (issues & flags) != SaveDataLoadIssue::None;
}

// The issues that stop ordinary local writes of a scope: ReadFailed, ObscuredFileReadFailed, the
// three tamper reports, JsonParseFailed, EmptyButHadPrevious and ValidationFailed (1403). The
// tamper reports only ever come together with the two read failures.
inline constexpr SaveDataLoadIssue kLocalWriteBlockingIssues =
    SaveDataLoadIssue::ReadFailed | SaveDataLoadIssue::ObscuredFileReadFailed | SaveDataLoadIssue::CheatingDetected |
    SaveDataLoadIssue::DataIsNotGenuine | SaveDataLoadIssue::DataFromAnotherDevice |
    SaveDataLoadIssue::JsonParseFailed | SaveDataLoadIssue::EmptyButHadPrevious | SaveDataLoadIssue::ValidationFailed;

// The names of the set flags in value order joined by ", "; "None" for the empty set. A value
// with bits that name no flag is written as its decimal number.
std::string ToString(SaveDataLoadIssue issues);

}  // namespace game
