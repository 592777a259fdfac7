// A text that should hold a number and does not (the cloud's integer values, read before they
// are sent). Its message is a fixed English text naming the key, never the value.
#pragma once

#include <stdexcept>

namespace game {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace game
