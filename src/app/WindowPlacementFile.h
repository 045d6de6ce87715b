// SPDX-License-Identifier: MIT
// The window's size, place and full screen between runs: "window.json" in the data
// directory, read before the window opens and written when the program ends. A missing
// file, or one that cannot be read, means the default window.
#pragma once

#include <optional>
#include <string>

#include "platform/WindowBackend.h"

namespace spider::app {

class WindowPlacementFile {
 public:
  static constexpr const char* FILE_NAME = "window.json";
  static constexpr int MIN_SIDE = 200;
  static constexpr int MAX_SIDE = 8192;
  static constexpr int MAX_OFFSET = 65536;  // desktops of several screens reach far
  static constexpr std::size_t MAX_BYTES = 4096;

  // The stored placement; none when there is no file (why stays empty) or it cannot be
  // used (why says what is wrong with it).
  static std::optional<platform::WindowPlacement> load(const std::string& dataDir, std::string& why);
  // Written whole or not at all (a new file renamed over the old one).
  static bool save(const std::string& dataDir, const platform::WindowPlacement& placement, std::string& error);
  // The stored form, and the reading of it.
  static std::string toText(const platform::WindowPlacement& placement);
  static std::optional<platform::WindowPlacement> fromText(const std::string& text, std::string& why);
};

}  // namespace spider::app
