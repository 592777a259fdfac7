// The phases of a pointer (a touch or the mouse), shared by the input devices and the UI.
#pragma once

namespace rt {

enum class PointerPhase { Began, Moved, Stationary, Ended, Cancelled };

// The mouse's pointer id; touches count from 0.
inline constexpr int kMousePointerId = -1;

}  // namespace rt
