// SPDX-License-Identifier: MIT
// The window's keys in engine terms: Escape and F1 are the phone's back and menu keys,
// arrows, Space, Enter, Backspace, Tab, letters and digits come with Ctrl and Shift.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/Backend.h"

namespace spider::platform {

// The press an SDL key code with its modifier mask stands for; none for a key the game
// does not use, or one held with Alt or the system key (the desktop's own shortcuts).
// A repeat (the key held down) counts only for the arrows and Backspace.
std::optional<engine::KeyPress> keyPressOf(std::int32_t sdlKeycode, std::uint16_t sdlModifiers, bool repeat = false);

// F11: the window toggles full screen itself.
bool isFullScreenKey(std::int32_t sdlKeycode, std::uint16_t sdlModifiers);

}  // namespace spider::platform
