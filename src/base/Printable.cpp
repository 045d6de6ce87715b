// SPDX-License-Identifier: MIT
#include "base/Printable.h"

namespace spider {
namespace {
// Both functions share this test on unsigned bytes, so UTF-8 bytes from 0x80 up pass through
// instead of turning negative and counting as below 0x20.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }
}  // namespace

bool hasControlCharacters(std::string_view text) {
  for (unsigned char c : text)
    if (isControl(c)) return true;
  return false;
}

std::string printable(std::string_view text) {
  static const char* HEX = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (!isControl(c)) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\x";
        // High four bits first, then the low four: 0x1b gives "1" and "b", written as \x1b.
        out.push_back(HEX[c >> 4]);
        out.push_back(HEX[c & 15]);
    }
  }
  return out;
}

}  // namespace spider
