// SPDX-License-Identifier: MIT
// Image and button builders of the view base.
#include "shell/BaseView.h"

namespace spider::shell {

BaseView::BaseView(ViewContext& context) : _context(context) {
  _context.viewConstructed();
}

void BaseView::centralize(engine::DisplayObject& object) const {
  object.setPosition((stageWidth() - object.width()) / 2, (stageHeight() - object.height()) / 2);
}

std::unique_ptr<engine::Image> BaseView::gameImage(const std::string& name, bool centre) {
  auto image = std::make_unique<engine::Image>(gameTexture(name));
  image->setScale(drawScale());
  if (centre) centralize(*image);
  return image;
}

std::unique_ptr<engine::Image> BaseView::localizedGameImage(const std::string& name, bool centre) {
  return gameImage(_context.localizedName(name), centre);
}

std::unique_ptr<engine::Image> BaseView::backgroundImage(const std::string& name, bool fullScreen) {
  auto image = std::make_unique<engine::Image>(backgroundTexture(name));
  image->setBlendMode(engine::BlendMode::None);
  if (fullScreen) image->setSize(stageWidth(), stageHeight());
  return image;
}

std::unique_ptr<engine::Button> BaseView::simpleButton(const std::string& upState, const std::string& downState,
                                                       bool centre) {
  auto button = std::make_unique<engine::Button>(gameTexture(upState),
                                                 downState.empty() ? engine::TextureRegion{} : gameTexture(downState));
  button->setScale(drawScale());
  if (centre) centralize(*button);
  return button;
}

std::unique_ptr<CompositeButton> BaseView::compositeTextureButton(const std::string& foreground,
                                                                  const std::string& background) {
  return compositeButton(foreground, background);
}

std::unique_ptr<CompositeButton> BaseView::localizedCompositeTextureButton(const std::string& foreground,
                                                                           const std::string& background) {
  return compositeButton(_context.localizedName(foreground), background);
}

std::unique_ptr<CompositeButton> BaseView::compositeButton(const std::string& foreground,
                                                           const std::string& background, bool centre) {
  auto button = std::make_unique<CompositeButton>(gameTexture(background), gameTexture(foreground));
  button->setScale(drawScale());
  if (centre) centralize(*button);
  return button;
}

std::unique_ptr<CompositeButton> BaseView::localizedCompositeButton(const std::string& foreground,
                                                                    const std::string& background, bool centre) {
  return compositeButton(_context.localizedName(foreground), background, centre);
}

std::unique_ptr<engine::Scale9Image> BaseView::scale9Image(const std::string& name, engine::Rect centre) {
  return std::make_unique<engine::Scale9Image>(gameTexture(name), centre);
}

void BaseView::centralizeLabel(const engine::DisplayObject& background, engine::DisplayObject& label) {
  label.setPosition(background.x() + (background.width() - label.width()) / 2,
                    background.y() + (background.height() - label.height()) / 2);
  label.setTouchable(false);
  // Not 1: keeps the label drawn as its own layer over the button.
  label.setAlpha(0.999999);
}

}  // namespace spider::shell
