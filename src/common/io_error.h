// An input-output failure that the save code reports itself (a read-back that does not match
// what was written). The file system's own errors stay rt::FileError. Its message is a fixed
// English text, like InvalidOperationError's.
#pragma once

#include <stdexcept>

namespace game {

class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace game
