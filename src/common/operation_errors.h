// Two ends of a waited operation that are neither a refusal nor a service error: the wait ran
// out of time, or its owner called it off. Their messages are fixed English texts.
#pragma once

#include <stdexcept>

namespace game {

class TimeoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OperationCanceledError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace game
