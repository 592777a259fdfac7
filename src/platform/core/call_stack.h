// The current call stack as text, for diagnostic log lines.
#pragma once

#include <string>

namespace rt {

// One frame a line, innermost first, this function left out; a frame shows its function's name
// where the program exports it, else its module and address. Empty where the platform gives no
// stack. Slow (it walks and names the frames): for diagnostics, never per frame.
std::string currentCallStack();

}  // namespace rt
