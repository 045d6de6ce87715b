// SPDX-License-Identifier: MIT
// Filling the #WORD# tokens of a localised text ("DEAL #NUMBER#") with their values.
#pragma once

#include <string>
#include <string_view>

namespace spider {

// Every occurrence of the token replaced by the value (never searched again inside it).
inline std::string fillToken(std::string text, std::string_view token, std::string_view value) {
  if (token.empty()) return text;
  for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
    text.replace(at, token.size(), value);
  return text;
}

}  // namespace spider
