// SPDX-License-Identifier: MIT
// Reading the games the `state` command prints: the last such line of a program's
// output, and its saved-game record.
#pragma once

#include <optional>
#include <sstream>
#include <string>

#include "game/GameRecord.h"
#include "persistence/SavedGameRecord.h"

namespace spider::e2e {

// The last line of the program's output that is a stored game (the `state` command).
inline std::string lastState(const std::string& out) {
  std::string last, line;
  std::istringstream in(out);
  while (std::getline(in, line))
    if (line.rfind("{\"type\":", 0) == 0) last = line;
  return last;
}

inline std::optional<game::GameRecord> recordOf(const std::string& text) {
  persistence::Value value;
  std::string why;
  if (!persistence::SavedGameRecord::parse(text, value, why)) return std::nullopt;
  return persistence::SavedGameRecord::fromJson(value, why);
}

}  // namespace spider::e2e
