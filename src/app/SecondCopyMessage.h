// SPDX-License-Identifier: MIT
// The window text for a second copy of the game on a data directory another copy holds,
// in the player's language, read from the language bundle alone: at that point no store
// may be opened, so nothing in the data directory is touched.
#pragma once

#include <string>

namespace spider::app {

struct SecondCopyText {
  std::string text;
  std::string button;
};

// For a language code (already chosen from --lang and the desktop): the bundle's
// "another_copy_msg" with #DIR# filled, and "another_copy_ok"; when the bundle or a key
// is missing, the language's English text, else `fallback` and "OK".
SecondCopyText secondCopyText(const std::string& assetsDir, const std::string& language, const std::string& dir,
                              const std::string& fallback);

}  // namespace spider::app
