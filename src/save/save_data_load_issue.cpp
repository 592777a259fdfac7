/*
 * Turns a set of load issues into readable text by walking a table of the single flags and joining
 * the names of those that are set.
 */
#include "save/save_data_load_issue.h"

#include <array>
#include <utility>

namespace game {

namespace {

// The order here is the order of the names in the output, so entries stay in ascending flag value.
// A flag without an entry makes ToString fall back to the number.
constexpr std::array<std::pair<SaveDataLoadIssue, const char*>, 13> kNames{{
    {SaveDataLoadIssue::ReadFailed, "ReadFailed"},
    {SaveDataLoadIssue::ObscuredFileReadFailed, "ObscuredFileReadFailed"},
    {SaveDataLoadIssue::ObscuredPrefsReadFailed, "ObscuredPrefsReadFailed"},
    {SaveDataLoadIssue::CheatingDetected, "CheatingDetected"},
    {SaveDataLoadIssue::DataIsNotGenuine, "DataIsNotGenuine"},
    {SaveDataLoadIssue::DataFromAnotherDevice, "DataFromAnotherDevice"},
    {SaveDataLoadIssue::JsonParseFailed, "JsonParseFailed"},
    {SaveDataLoadIssue::NullOrEmptyData, "NullOrEmptyData"},
    {SaveDataLoadIssue::EmptyButHadPrevious, "EmptyButHadPrevious"},
    {SaveDataLoadIssue::VersionMismatch, "VersionMismatch"},
    {SaveDataLoadIssue::ValidationFailed, "ValidationFailed"},
    {SaveDataLoadIssue::CloudHealthCheckFailed, "CloudHealthCheckFailed"},
    {SaveDataLoadIssue::CloudRevisionMismatch, "CloudRevisionMismatch"},
}};

}  // namespace

std::string ToString(SaveDataLoadIssue issues) {
    const auto value = static_cast<std::uint32_t>(issues);
    if (value == 0) return "None";
    std::uint32_t named = 0;
    std::string out;
    for (const auto& [flag, name] : kNames) {
        if (!HasAny(issues, flag)) continue;
        named |= static_cast<std::uint32_t>(flag);
        if (!out.empty()) out += ", ";
        out += name;
    }
    // One bit without a name turns the whole result into a number: 65 gives "ReadFailed,
    // JsonParseFailed", but 8193 (8192 + 1) gives "8193".
    if (named != value) return std::to_string(value);
    return out;
}

}  // namespace game
