/*
 * Keeps one process-wide list of named reset functions, which grows in registration order and is
 * walked by both resets and the name listing. Nothing is removed or merged, so a name added twice
 * has both its functions run.
 */
#include "platform/core/static_resets.h"

#include <utility>

namespace rt {

namespace {

struct Entry {
    std::string name;
    StaticSpan span;
    std::function<void()> reset;
};

// Built on first use: registrations run while statics are being initialised, in any order.
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

}  // namespace

bool StaticResets::add(std::string_view name, StaticSpan span, std::function<void()> reset) {
    entries().push_back(Entry{std::string(name), span, std::move(reset)});
    return true;
}

void StaticResets::resetScene() {
    // A reset must not register another entry, since growing the vector here would invalidate this
    // loop.
    for (const Entry& e : entries())
        if (e.span == StaticSpan::Scene) e.reset();
}

void StaticResets::resetAll() {
    for (const Entry& e : entries()) e.reset();
}

std::vector<std::string> StaticResets::names(StaticSpan span) {
    std::vector<std::string> out;
    for (const Entry& e : entries())
        if (e.span == span) out.push_back(e.name);
    return out;
}

}  // namespace rt
