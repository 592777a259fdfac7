#include "platform/core/save_scope.h"

namespace rt {

namespace {

int g_depth = 0;
SaveScope::Handlers g_handlers;

}  // namespace

SaveScope::SaveScope() noexcept : exceptionsAtOpen_(std::uncaught_exceptions()) { ++g_depth; }

SaveScope::~SaveScope() noexcept(false) {
    if (--g_depth > 0 || !g_handlers.commit) return;
    if (std::uncaught_exceptions() > exceptionsAtOpen_) {
        // Closing while another exception unwinds: what was gathered is still committed (memory
        // is what the game goes on with), and a second exception must not escape.
        try {
            g_handlers.commit();
        } catch (...) {
        }
        return;
    }
    g_handlers.commit();
}

int SaveScope::depth() { return g_depth; }

void SaveScope::setHandlers(Handlers handlers) { g_handlers = handlers; }

void SaveScope::flush() {
    if (g_handlers.flush) g_handlers.flush();
}

}  // namespace rt
