// A save scope makes the saved-state changes of one game operation one commit: every write of a
// save file or of the protected store made while a scope is open is gathered, and when the
// outermost open scope closes the gathered writes are handed to the save layer as one commit,
// made durable all together or not at all. Scopes nest; inner ones only mark the operation's
// parts. Outside any scope each write is a commit of its own.
//
//   void Bag::Upgrade() {
//       rt::SaveScope scope;   // the payment and the goods: one commit
//       player->UseZirl(price);
//       SecurePrefs::setInt("InvenPlusSlot", level);
//   }
//
// The runner opens one scope around each frame, so everything a frame changes is one commit even
// where an operation has no scope of its own. Main thread only.
//
// The save layer (platform/data) installs the handlers; this layer only counts.
#pragma once

#include <exception>

namespace rt {

class SaveScope {
public:
    enum class Kind {
        Operation,  // a game operation
        Frame       // the runner's scope around a frame
    };
    explicit SaveScope(Kind kind = Kind::Operation) noexcept;
    // Closing the outermost scope commits. A simulated crash of the commit (tests) is let through
    // unless the scope closes during another exception.
    ~SaveScope() noexcept(false);
    // Closes the scope now (the destructor then does nothing).
    void close();
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;

    // How many scopes are open (0: writes commit on their own).
    static int depth();
    static bool isOpen() { return depth() > 0; }
    // Only the runner's frame scope is open: no operation is under way, so what the frame has
    // gathered so far may be committed without splitting anything.
    static bool onlyFrameOpen();

    struct Handlers {
        void (*commit)() = nullptr;  // the outermost scope closed: commit what it gathered
        void (*flush)() = nullptr;   // make every commit durable and wait (a flush point)
    };
    static void setHandlers(Handlers handlers);
    // The save layer's flush point, for the runtime parts that cannot reach that layer (a scene
    // reload). Nothing when no save layer is installed.
    static void flush();

private:
    int exceptionsAtOpen_;
    bool closed_ = false;
};

}  // namespace rt
