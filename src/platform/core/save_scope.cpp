#include "platform/core/save_scope.h"

namespace rt {

namespace {

int g_depth = 0;
SaveScope::Kind g_outermost = SaveScope::Kind::Operation;
SaveScope::Handlers g_handlers;

}  // namespace

SaveScope::SaveScope(Kind kind) noexcept : exceptionsAtOpen_(std::uncaught_exceptions()) {
    if (g_depth++ == 0) g_outermost = kind;
}

SaveScope::~SaveScope() noexcept(false) {
    if (!closed_) close();
}

void SaveScope::close() {
    if (closed_) return;
    closed_ = true;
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

bool SaveScope::onlyFrameOpen() { return g_depth == 1 && g_outermost == Kind::Frame; }

void SaveScope::setHandlers(Handlers handlers) { g_handlers = handlers; }

void SaveScope::flush() {
    if (g_handlers.flush) g_handlers.flush();
}

}  // namespace rt
