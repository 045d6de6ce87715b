// SPDX-License-Identifier: MIT
#include "locale/TextStyle.h"

#include <cstdio>
#include <cstdlib>

namespace spider::locale {
namespace {

// Merges, edits and resolves text formats whose properties may be unset. The four merging
// operations hand a small rule to one visitor, which calls it with each property of this style and
// the same property of the incoming one; a property left out of the visitor would be skipped by
// all four. Text values enter through setStyle, which parses before it assigns, so a refused value
// leaves the style as it was. At the end of the path, resolve lays the set properties over a
// default-constructed engine format.
template <class F>
void forEachProperty(TextStyle& a, const TextStyle& b, F f) {
  f(a.fontFamily, b.fontFamily);
  f(a.fontSize, b.fontSize);
  f(a.color, b.color);
  f(a.bold, b.bold);
  f(a.leading, b.leading);
}

std::optional<double> readNumber(const std::string& value) {
  if (value.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(value.c_str(), &end);
  // The end check refuses trailing text, so "12px" fails. The range test is negated so that NaN,
  // for which both comparisons are false, is refused too.
  if (end != value.c_str() + value.size() || !(v >= 0 && v < 1e6)) return std::nullopt;
  return v;
}

std::optional<engine::Color> readColor(std::string value) {
  int base = 10;
  if (!value.empty() && value[0] == '#') {
    value.erase(0, 1);
    base = 16;
  } else if (value.rfind("0x", 0) == 0) {
    value.erase(0, 2);
    base = 16;
  }
  if (value.empty() || value.size() > 8) return std::nullopt;
  char* end = nullptr;
  const unsigned long v = std::strtoul(value.c_str(), &end, base);
  // A bare value is read as decimal: "#FF0000" and "0xFF0000" both give 16711680, while "FF0000"
  // stops at its first letter and is refused.
  if (end != value.c_str() + value.size() || v > 0xFFFFFF) return std::nullopt;
  return static_cast<engine::Color>(v);
}

}  // namespace

engine::TextFormat TextStyle::resolve() const {
  engine::TextFormat f;
  if (fontFamily) f.font = *fontFamily;
  if (fontSize) f.size = *fontSize;
  if (color) f.color = *color;
  if (bold) f.bold = *bold;
  if (leading) f.leading = *leading;
  return f;
}

void TextStyle::apply(const TextStyle& incoming) {
  forEachProperty(*this, incoming, [](auto& mine, const auto& theirs) {
    if (theirs) mine = theirs;
  });
}

void TextStyle::concat(const TextStyle& incoming) {
  forEachProperty(*this, incoming, [](auto& mine, const auto& theirs) {
    if (!mine) mine = theirs;
  });
}

void TextStyle::removeClashing(const TextStyle& incoming) {
  forEachProperty(*this, incoming, [](auto& mine, const auto& theirs) {
    if (mine && theirs && *mine != *theirs) mine.reset();
  });
}

void TextStyle::removeMatching(const TextStyle& incoming) {
  forEachProperty(*this, incoming, [](auto& mine, const auto& theirs) {
    if (mine && theirs && *mine == *theirs) mine.reset();
  });
}

std::optional<std::string> TextStyle::getStyle(const std::string& name) const {
  const auto number = [](double v) {
    char buf[32];
    // %g keeps six significant digits and drops trailing zeros: 12.0 gives "12", 1234.567 gives
    // "1234.57".
    std::snprintf(buf, sizeof buf, "%g", v);
    return std::string(buf);
  };
  if (name == "fontFamily" && fontFamily) return *fontFamily;
  if (name == "fontSize" && fontSize) return number(*fontSize);
  if (name == "leading" && leading) return number(*leading);
  if (name == "fontWeight" && bold) return std::string(*bold ? "bold" : "normal");
  if (name == "color" && color) {
    char buf[8];
    // The buffer has just enough room for "#", six digits and the terminator: 255 gives "#0000FF".
    std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(*color));
    return std::string(buf);
  }
  return std::nullopt;
}

bool TextStyle::setStyle(const std::string& name, const std::string& value) {
  if (name == "fontFamily") {
    if (value.empty()) return false;
    fontFamily = value;
    return true;
  }
  if (name == "fontWeight") {
    if (value != "bold" && value != "normal") return false;
    bold = value == "bold";
    return true;
  }
  if (name == "fontSize" || name == "leading") {
    const auto v = readNumber(value);
    if (!v) return false;
    (name == "fontSize" ? fontSize : leading) = *v;
    return true;
  }
  if (name == "color") {
    const auto c = readColor(value);
    if (!c) return false;
    color = *c;
    return true;
  }
  return false;
}

}  // namespace spider::locale
