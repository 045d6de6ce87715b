// SPDX-License-Identifier: MIT
// Shared text and button builders of the screens.
#include "screens/ScreenText.h"

#include "engine/Engine.h"

namespace spider::screens {

// These builders turn a style or texture names into ready text fields and buttons, and hand
// ownership to the caller. Two coordinate spaces meet here: makeText works in stage units that
// already include the draw scale, while anything placed inside a button uses the button's unscaled
// units.
std::unique_ptr<engine::TextField> makeText(shell::BaseView& view, double width, double height,
                                            const std::string& text, const TextStyle& style) {
  engine::Engine& e = view.context().engine();
  engine::TextFormat format;
  format.font = style.font;
  format.size = style.size;
  format.color = style.color;
  format.bold = style.bold;
  format.hAlign = style.hAlign;
  format.vAlign = style.vAlign;
  auto field = std::make_unique<engine::TextField>(e.text(), e.graphics(), width, height, text, format);
  field->setPixelScale(e.contentScale());
  field->setWordWrap(style.wrap);
  field->setAutoScale(style.shrinkToFit);
  field->setTouchable(false);
  return field;
}

std::unique_ptr<engine::Button> pictureButton(shell::BaseView& view, const std::string& background,
                                              const std::string& picture) {
  auto button = view.simpleButton(background);
  // In the button's own (unscaled) units: the button carries the draw scale.
  auto image = std::make_unique<engine::Image>(view.gameTexture(picture));
  image->setName(picture);
  // Centred before the move below, which leaves the local pointer empty.
  shell::BaseView::centralizeLabel(*button->upImage(), *image);
  button->add(std::move(image));
  return button;
}

std::unique_ptr<engine::Button> captionButton(shell::BaseView& view, const std::string& background,
                                              const std::string& caption, double fontSize) {
  constexpr double CAPTION_WIDTH = 0.9;  // of the button
  auto button = view.simpleButton(background);
  engine::Engine& e = view.context().engine();
  engine::TextFormat format;
  format.font = "Arial";
  format.size = fontSize;
  format.color = engine::WHITE;
  format.bold = true;
  format.hAlign = engine::HAlign::Center;
  format.vAlign = engine::VAlign::Center;
  // When setText gives no label, the button is returned without the caption layout.
  if (engine::TextField* label = button->setText(e.text(), e.graphics(), caption, format)) {
    // In the button's own (unscaled) units: the button carries the draw scale.
    const double w = button->width() / view.drawScale(), h = button->height() / view.drawScale();
    // A button 300 wide at draw scale 1.5 has w = 200, so the label is 180 wide and starts at x =
    // 10, leaving equal margins.
    label->setSize(CAPTION_WIDTH * w, h);
    label->setPosition((1 - CAPTION_WIDTH) / 2 * w, 0);
    label->setWordWrap(false);
    label->setAutoScale(true);
    // The label is enlarged by its button, so its pixel density needs both factors: content scale
    // 2 and draw scale 1.5 give 3.
    label->setPixelScale(e.contentScale() * view.drawScale());
    label->setTouchable(false);
  }
  return button;
}

// Clamps before printing: -3 gives "0" and 12 gives "12".
std::string countText(std::int64_t value) { return std::to_string(value < 0 ? 0 : value); }

}  // namespace spider::screens
