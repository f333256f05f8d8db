// The program speaks Windows virtual-key codes; SDL reports scancodes, the
// key's place on the keyboard. Mapping by place keeps the cab keys where the
// program expects them whatever the keyboard layout, and the keypad answers
// with its own codes whatever NumLock says.
#pragma once

#include <cstdint>

namespace qbe {

// The virtual-key code of an SDL scancode, 0 when it has none.
int32_t VirtualKeyOfScancode(int32_t scancode);

}  // namespace qbe
