// SPDX-License-Identifier: MIT
// SDL key codes to engine key presses.
#include "platform/KeyMap.h"

#include <SDL.h>

namespace spider::platform {

using engine::Key;
using engine::KeyPress;

std::optional<KeyPress> keyPressOf(std::int32_t sym, std::uint16_t mod, bool repeat) {
  // Either Alt or either system key is enough to refuse the press; Caps Lock and Num Lock are not
  // looked at.
  if (mod & (KMOD_ALT | KMOD_GUI)) return std::nullopt;
  const bool ctrl = (mod & KMOD_CTRL) != 0, shift = (mod & KMOD_SHIFT) != 0;
  // Drops auto-repeat, so holding Escape gives one Back press; `held` below lets repeats through.
  auto plain = [&](Key key) -> std::optional<KeyPress> {
    if (repeat) return std::nullopt;
    return KeyPress(key, 0, ctrl, shift);
  };
  auto held = [&](Key key) { return std::optional<KeyPress>(KeyPress(key, 0, ctrl, shift)); };
  switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return plain(Key::Back);
    case SDLK_F1:
    case SDLK_MENU: return plain(Key::Menu);
    case SDLK_UP: return held(Key::Up);
    case SDLK_DOWN: return held(Key::Down);
    case SDLK_LEFT: return held(Key::Left);
    case SDLK_RIGHT: return held(Key::Right);
    case SDLK_BACKSPACE: return held(Key::Backspace);
    case SDLK_SPACE: return plain(Key::Space);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return plain(Key::Enter);
    case SDLK_TAB: return plain(Key::Tab);
    default: break;
  }
  if (repeat) return std::nullopt;
  // SDL names a letter by its unshifted code, so Shift+C arrives as SDLK_c and gives 'c' with the
  // shift flag set.
  if (sym >= SDLK_a && sym <= SDLK_z) return KeyPress::of(static_cast<char>('a' + (sym - SDLK_a)), ctrl, shift);
  if (sym >= SDLK_0 && sym <= SDLK_9) return KeyPress::of(static_cast<char>('0' + (sym - SDLK_0)), ctrl, shift);
  // Keypad codes run from 1 to 9 with 0 after 9, so SDLK_KP_5 gives '1' + 4 = '5' and zero needs
  // its own test.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return KeyPress::of(static_cast<char>('1' + (sym - SDLK_KP_1)), ctrl, shift);
  if (sym == SDLK_KP_0) return KeyPress::of('0', ctrl, shift);
  return std::nullopt;
}

// Ctrl rules the key out here too; Shift does not.
bool isFullScreenKey(std::int32_t sym, std::uint16_t mod) {
  return sym == SDLK_F11 && (mod & (KMOD_ALT | KMOD_GUI | KMOD_CTRL)) == 0;
}

}  // namespace spider::platform
