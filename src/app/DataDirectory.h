// SPDX-License-Identifier: MIT
// Where the game keeps its stores: --data-dir, else $XDG_DATA_HOME/spider-tarvenko,
// else ~/.local/share/spider-tarvenko. An unusable directory means memory-only stores.
#pragma once

#include <optional>
#include <string>

namespace spider::app {

struct DataDirectory {
  std::string path;     // the directory chosen (also when unusable, for the message)
  bool usable = false;  // created if missing, readable and writable
  std::string message;  // why it is unusable; empty when usable

  static constexpr const char* FOLDER = "spider-tarvenko";

  // Picks the directory from the option and the environment (no side effects).
  static std::string choose(const std::optional<std::string>& option, const char* xdgDataHome,
                            const char* home);
  // Chooses, creates the directory when missing and checks that files can be written in it.
  static DataDirectory resolve(const std::optional<std::string>& option);
  static DataDirectory resolve(const std::optional<std::string>& option, const char* xdgDataHome,
                               const char* home);
  // Creates (with parents) and probes a given directory.
  static DataDirectory check(const std::string& path);
};

}  // namespace spider::app
