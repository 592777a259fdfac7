/*
 * Sequences an account exit so that the local reset runs last, and compares cloud payloads as text
 * to decide whether a write arrived. The two coroutines only order the callables they are given; a
 * throw from one skips the rest. SnapshotValues flattens a JSON object into the text maps that
 * both comparisons take. The tolerant comparison falls back on the parsing helpers only where the
 * texts differ.
 */
#include "save/account_exit_safety.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/data/json.h"

namespace game {

namespace {

// A number as invariant text: integers in decimal, other numbers in the shortest form that reads
// back to the same value, always with a point and never with grouping.
std::string invariantNumber(const rt::Json& v) {
    // Unsigned goes first because is_number_integer is also true for unsigned values, and one
    // above the signed 64-bit maximum would not survive the signed read.
    if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v.get<double>());
    return std::string(buffer, result.ptr);
}

std::string invariantText(const rt::Json& v) {
    if (v.is_null()) return {};
    // Strings lose their JSON quotes, so the text "5" and the number 5 both become 5 and compare
    // equal.
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    if (v.is_number()) return invariantNumber(v);
    return rt::json::toCompact(v);
}

// The whole decimal integer of `text`, else none.
std::optional<std::int64_t> WholeInteger(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A partial parse is refused: "12.5" stops at the point, so ptr is not end.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool PlayTimeOnlyGrew(const std::string& before, const std::string& after) {
    const std::optional<std::int64_t> b = WholeInteger(before);
    const std::optional<std::int64_t> a = WholeInteger(after);
    return b && a && *a >= *b;
}

// The player record with only its "PlayTime" grown.
bool PlayerRecordOnlyAged(const std::string& before, const std::string& after) {
    try {
        rt::Json b = rt::json::parseStrictObject(before);
        rt::Json a = rt::json::parseStrictObject(after);
        const auto bt = b.find("PlayTime");
        const auto at = a.find("PlayTime");
        // A missing or fractional play time counts as a mismatch, not as zero.
        if (bt == b.end() || at == a.end() || !bt->is_number_integer() || !at->is_number_integer()) return false;
        if (at->get<std::int64_t>() < bt->get<std::int64_t>()) return false;
        b.erase("PlayTime");
        a.erase("PlayTime");
        // With the play time gone from both sides, any other difference fails: PlayTime 100 to 160
        // passes, but not if another field changed too.
        return a == b;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

rt::Task<> AccountExitSafety::SaveThenResetAsync(std::function<rt::Task<>()> saveAndVerify,
                                                 std::function<void()> finalCheck, std::function<void()> reset) {
    co_await saveAndVerify();
    // Nothing suspends between this check and the reset, so the check's result is still fresh when
    // the wipe starts.
    finalCheck();
    reset();
}

rt::Task<> AccountExitSafety::DeleteThenResetAsync(std::function<rt::Task<>()> deleteDataAndVerify,
                                                   std::function<rt::Task<>()> deleteIdentity,
                                                   std::function<void()> reset) {
    co_await deleteDataAndVerify();
    co_await deleteIdentity();
    reset();
}

CloudTextMap AccountExitSafety::SnapshotValues(const rt::Json& values) {
    CloudTextMap out;
    if (!values.is_object()) return out;
    for (auto it = values.begin(); it != values.end(); ++it) out[it.key()] = invariantText(it.value());
    return out;
}

bool AccountExitSafety::Matches(const CloudTextMap& expected, const CloudTextMap& actual) {
    // Without this, an empty expectation would pass the loop unchecked, and SnapshotValues yields
    // an empty map for a non-object.
    if (expected.empty()) return false;
    for (const auto& [key, value] : expected) {
        auto it = actual.find(key);
        if (it == actual.end() || it->second != value) return false;
    }
    return true;
}

bool AccountExitSafety::MatchesAllowingPlayTimeGrowth(const CloudTextMap& expected, const CloudTextMap& actual) {
    if (expected.empty()) return false;
    for (const auto& [key, value] : expected) {
        auto it = actual.find(key);
        if (it == actual.end()) return false;
        // Equal text passes before any parsing, so an unchanged value needs no valid number or
        // record.
        if (it->second == value) continue;
        if (key == "PlayTime" && PlayTimeOnlyGrew(value, it->second)) continue;
        if (key == "PlayerInfoDatas" && PlayerRecordOnlyAged(value, it->second)) continue;
        return false;
    }
    return true;
}

}  // namespace game
