#pragma once
// The X keysym each virtual-key number stands for (65 = XK_a, 13 = XK_Return, 112 = XK_F1 ...).

#include "platform/input.hpp"

namespace vt::x11 {

// The keysym of `key`; 0 (NoSymbol) when the key has none on X.
unsigned long keysymForVirtualKey(VirtualKey key);

} // namespace vt::x11
