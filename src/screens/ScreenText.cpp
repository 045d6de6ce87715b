// SPDX-License-Identifier: MIT
// Shared text and button builders of the screens.
#include "screens/ScreenText.h"

#include "engine/Engine.h"

namespace spider::screens {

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
  shell::BaseView::centralizeLabel(*button->upImage(), *image);
  button->add(std::move(image));
  return button;
}

std::string countText(std::int64_t value) { return std::to_string(value < 0 ? 0 : value); }

}  // namespace spider::screens
