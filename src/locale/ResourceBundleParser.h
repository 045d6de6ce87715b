// SPDX-License-Identifier: MIT
// Parses the text of one resource bundle ("key = value" lines) into a key/value map.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace spider::locale {

using Bundle = std::map<std::string, std::string>;

struct ParseResult {
  bool ok = false;
  std::string error;               // why the bytes are not a bundle, when !ok
  Bundle entries;
  std::size_t repairedSequences = 0;  // invalid UTF-8 sequences replaced by U+FFFD
  std::size_t ignoredLines = 0;       // lines holding "=" but no key
};

// Bundles are a few kilobytes; anything far larger is not one of ours.
inline constexpr std::size_t MAX_BUNDLE_BYTES = 1024 * 1024;

// Parses raw file bytes. Lines split at line feeds; the key is the text before the first
// "=", the value the text up to a second "=" (the rest of the line is dropped); with
// useLineBreak the two characters "\n" in a value become a line feed; both are trimmed;
// a later duplicate wins. Fails on binary content, on input over MAX_BUNDLE_BYTES and on
// text that defines no key at all. Invalid UTF-8 is repaired, not fatal.
ParseResult parseResourceBundle(std::string_view bytes, bool useLineBreak);

// Replaces each invalid UTF-8 sequence by U+FFFD; returns how many were replaced.
std::size_t repairUtf8(std::string_view in, std::string& out);

}  // namespace spider::locale
