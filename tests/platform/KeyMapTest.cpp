// SPDX-License-Identifier: MIT
// The window's key codes in engine terms.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/KeyMap.h"

namespace spider::platform {
namespace {

using engine::Key;

// Feeds SDL key codes, modifier masks and the repeat flag to keyPressOf and compares the optional
// press it returns with a table, row by row. Full screen is asked of a separate function,
// isFullScreenKey, and the second test holds the two apart: F11 answers there and gives no press.
// Neither function needs a window or SDL to be initialised, as the inputs are plain constants.
TEST(KeyMap, WindowKeysBecomeEnginePresses) {
  struct Case {
    const char* name;
    SDL_Keycode sym;
    Uint16 mod;
    bool repeat;
    // False means keyPressOf must return an empty optional; the key, character and modifiers of
    // such a row are then not compared.
    bool known;
    Key key;
    // Zero for keys other than Key::Character. Modifiers leave it alone: ctrl+shift+z still gives
    // a lower case 'z', with both flags set.
    char character;
    bool ctrl, shift;
  };
  const Case cases[] = {
      {"escape is the back key", SDLK_ESCAPE, KMOD_NONE, false, true, Key::Back, 0, false, false},
      {"F1 is the menu key", SDLK_F1, KMOD_NONE, false, true, Key::Menu, 0, false, false},
      {"an arrow", SDLK_LEFT, KMOD_NONE, false, true, Key::Left, 0, false, false},
      {"a held arrow repeats", SDLK_DOWN, KMOD_NONE, true, true, Key::Down, 0, false, false},
      {"a held space does not", SDLK_SPACE, KMOD_NONE, true, false, Key::Space, 0, false, false},
      {"return and the keypad's enter", SDLK_KP_ENTER, KMOD_NONE, false, true, Key::Enter, 0, false, false},
      {"a letter, lower case", SDLK_d, KMOD_NONE, false, true, Key::Character, 'd', false, false},
      {"ctrl+z", SDLK_z, KMOD_LCTRL, false, true, Key::Character, 'z', true, false},
      {"ctrl+shift+z", SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, false, true, Key::Character, 'z', true, true},
      {"a held letter does not repeat", SDLK_d, KMOD_NONE, true, false, Key::Character, 'd', false, false},
      {"a digit", SDLK_7, KMOD_NONE, false, true, Key::Character, '7', false, false},
      {"a keypad digit", SDLK_KP_0, KMOD_NUM, false, true, Key::Character, '0', false, false},
      {"alt+d is the desktop's", SDLK_d, KMOD_LALT, false, false, Key::Character, 'd', false, false},
      {"a key the game has no use for", SDLK_F5, KMOD_NONE, false, false, Key::Back, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto press = keyPressOf(c.sym, c.mod, c.repeat);
    ASSERT_EQ(press.has_value(), c.known);
    // An empty optional must not be dereferenced, so rows that expect no press end here.
    if (!press) continue;
    EXPECT_EQ(press->key, c.key);
    EXPECT_EQ(press->character, c.character);
    EXPECT_EQ(press->ctrl, c.ctrl);
    EXPECT_EQ(press->shift, c.shift);
  }
}

TEST(KeyMap, F11TogglesFullScreenUnlessHeldWithAModifier) {
  EXPECT_TRUE(isFullScreenKey(SDLK_F11, KMOD_NONE));
  // Num lock sits in the same mask as the held modifiers, but it is a lock state and must not
  // block the key.
  EXPECT_TRUE(isFullScreenKey(SDLK_F11, KMOD_NUM));
  EXPECT_FALSE(isFullScreenKey(SDLK_F11, KMOD_LCTRL));
  EXPECT_FALSE(isFullScreenKey(SDLK_F10, KMOD_NONE));
  EXPECT_FALSE(keyPressOf(SDLK_F11, KMOD_NONE).has_value());
}

}  // namespace
}  // namespace spider::platform
