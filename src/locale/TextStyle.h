// SPDX-License-Identifier: MIT
// A text format whose properties may each be unset, with the merging operations of
// rendered text (apply, concat, copy, removeClashing, removeMatching) and style by name.
#pragma once

#include <optional>
#include <string>

#include "engine/TextLayout.h"

namespace spider::locale {

struct TextStyle {
  std::optional<std::string> fontFamily;
  std::optional<double> fontSize;
  std::optional<engine::Color> color;
  std::optional<bool> bold;
  std::optional<double> leading;

  // Unset properties take the layout engine's defaults.
  engine::TextFormat resolve() const;

  // Every property set in incoming overrides this one.
  void apply(const TextStyle& incoming);
  // Every property unset here is taken from incoming.
  void concat(const TextStyle& incoming);
  // As concat, for the properties that inherit (all of these do).
  void concatInheritOnly(const TextStyle& incoming) { concat(incoming); }
  void copy(const TextStyle& incoming) { *this = incoming; }
  // Unsets the properties set in both with different values.
  void removeClashing(const TextStyle& incoming);
  // Unsets the properties set in both with equal values.
  void removeMatching(const TextStyle& incoming);

  // By style name ("fontFamily", "fontSize", "color" as "#RRGGBB" or a number,
  // "fontWeight" "bold"/"normal", "leading"). Unknown names and unset properties give
  // nullopt; setStyle returns false for an unknown name or an unreadable value.
  std::optional<std::string> getStyle(const std::string& name) const;
  bool setStyle(const std::string& name, const std::string& value);

  bool operator==(const TextStyle& o) const {
    return fontFamily == o.fontFamily && fontSize == o.fontSize && color == o.color && bold == o.bold &&
           leading == o.leading;
  }
  bool operator!=(const TextStyle& o) const { return !(*this == o); }
};

}  // namespace spider::locale
