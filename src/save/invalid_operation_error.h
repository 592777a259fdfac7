// The refusal of the save code: an operation that the current data or state does not allow.
// Its message is a fixed English text that callers turn into issue flags, status lines or toasts.
#pragma once

#include <stdexcept>

namespace game {

class InvalidOperationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace game
