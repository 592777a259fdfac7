/*
 * Resolves named settings to text: a process-wide table of overrides is asked first, then the
 * environment, then the caller's fallback. Millisecond settings go through the same lookup and are
 * then parsed and range-checked. The functions that touch the table lock its mutex for that one
 * call, and a scoped override remembers the earlier entry and puts it back at the end of its life.
 */
#include "platform/data/settings.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

namespace rt {

namespace {

struct OverrideTable {
    std::mutex mutex;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> values;
};

OverrideTable& table() {
    static OverrideTable t;
    return t;
}

// Returns a copy, since another thread may replace or erase the entry once the lock is released.
std::optional<std::string> findOverride(std::string_view name) {
    OverrideTable& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.values.find(name);
    if (it == t.values.end()) return std::nullopt;
    return it->second;
}

}  // namespace

std::string Settings::get(std::string_view name, std::string_view fallback) {
    // An override wins even when its value is empty, whereas an empty environment variable counts
    // as not set.
    if (auto o = findOverride(name)) return *o;
    // getenv needs a terminated string, which a string_view does not guarantee.
    std::string key(name);
    const char* v = std::getenv(key.c_str());
    if (v && *v) return std::string(v);
    return std::string(fallback);
}

namespace {
int millisecondsSetting(std::string_view name, int fallback) {
    const std::string text = Settings::get(name, "");
    // Six characters are enough for 600000 and keep the sum below from overflowing an int. The
    // length counts leading zeros, so "0005000" gives the fallback.
    if (text.empty() || text.size() > 6) return fallback;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return fallback;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 600000) return fallback;
    return value;
}
}  // namespace

int Settings::cloudRequestTimeoutMs() {
    return millisecondsSetting(settings::kCloudRequestTimeoutMs, settings::kDefaultCloudRequestTimeoutMs);
}

int Settings::serverTimeTimeoutMs() {
    return millisecondsSetting(settings::kServerTimeTimeoutMs, settings::kDefaultServerTimeTimeoutMs);
}

void Settings::setOverride(std::string_view name, std::string value) {
    OverrideTable& t = table();
    std::lock_guard lock(t.mutex);
    t.values.insert_or_assign(std::string(name), std::move(value));
}

void Settings::clearOverride(std::string_view name) {
    OverrideTable& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.values.find(name);
    if (it != t.values.end()) t.values.erase(it);
}

void Settings::clearOverrides() {
    OverrideTable& t = table();
    std::lock_guard lock(t.mutex);
    t.values.clear();
}

Settings::ScopedOverride::ScopedOverride(std::string_view name, std::string value) : name_(name) {
    if (auto o = findOverride(name)) {
        hadPrevious_ = true;
        previous_ = std::move(*o);
    }
    setOverride(name, std::move(value));
}

// Nested overrides of one name must end in reverse order, so that each puts back the value it
// found.
Settings::ScopedOverride::~ScopedOverride() {
    if (hadPrevious_) {
        setOverride(name_, std::move(previous_));
    } else {
        clearOverride(name_);
    }
}

}  // namespace rt
