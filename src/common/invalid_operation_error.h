// A refusal: an operation that the current data or state does not allow. The save code throws it
// and handles it, also when a rule it calls (the experience curve) throws a subclass.
// Its message is a fixed English text that callers turn into issue flags, status lines or toasts.
#pragma once

#include <stdexcept>

namespace game {

class InvalidOperationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace game
