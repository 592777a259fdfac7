#include "save/account_exit_safety.h"

#include <charconv>
#include <utility>

#include "platform/data/json.h"

namespace game {

namespace {

// A number as invariant text: integers in decimal, other numbers in the shortest form that reads
// back to the same value, always with a point and never with grouping.
std::string invariantNumber(const rt::Json& v) {
    if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v.get<double>());
    return std::string(buffer, result.ptr);
}

std::string invariantText(const rt::Json& v) {
    if (v.is_null()) return {};
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    if (v.is_number()) return invariantNumber(v);
    return rt::json::toCompact(v);
}

}  // namespace

rt::Task<> AccountExitSafety::SaveThenResetAsync(std::function<rt::Task<>()> saveAndVerify,
                                                 std::function<void()> finalCheck, std::function<void()> reset) {
    co_await saveAndVerify();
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
    if (expected.empty()) return false;
    for (const auto& [key, value] : expected) {
        auto it = actual.find(key);
        if (it == actual.end() || it->second != value) return false;
    }
    return true;
}

}  // namespace game
