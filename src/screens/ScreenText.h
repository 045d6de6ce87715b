// SPDX-License-Identifier: MIT
// Small builders the screens share: text fields in the app's fonts, buttons made of a
// background with a centred picture or label, and the number forms the screens show.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/TextField.h"
#include "shell/BaseView.h"

namespace spider::screens {

struct TextStyle {
  std::string font = "Verdana";
  double size = 20;  // stage units (already times drawScale)
  engine::Color color = engine::WHITE;
  bool bold = false;
  engine::HAlign hAlign = engine::HAlign::Left;
  engine::VAlign vAlign = engine::VAlign::Top;
  // Shrinks the text until it fits its box, so a long translation or a huge number never
  // spills over its neighbours.
  bool shrinkToFit = true;
  // Off: one line that shrinks to the box width (numbers never break).
  bool wrap = true;
};

// An untouchable text field of w x h stage units, drawn at the screen's pixel density.
std::unique_ptr<engine::TextField> makeText(shell::BaseView& view, double width, double height,
                                            const std::string& text, const TextStyle& style);

// A button on `background` (scaled like every image) with `picture` centred on it.
std::unique_ptr<engine::Button> pictureButton(shell::BaseView& view, const std::string& background,
                                              const std::string& picture);

// A button on `background` with a white bold caption that shrinks to fit it.
std::unique_ptr<engine::Button> captionButton(shell::BaseView& view, const std::string& background,
                                              const std::string& caption, double fontSize);

// Integers as the screens print them: negative counts (a broken record) show as 0.
std::string countText(std::int64_t value);

}  // namespace spider::screens
