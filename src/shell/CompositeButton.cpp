// SPDX-License-Identifier: MIT
// Press, drift and release handling of the composite button.
#include "shell/CompositeButton.h"

#include "engine/Hover.h"

namespace spider::shell {

CompositeButton::CompositeButton(engine::TextureRegion background, engine::TextureRegion foreground) {
  _content = add(std::make_unique<engine::Sprite>());
  _background = _content->add(std::make_unique<engine::Image>(std::move(background)));
  _foreground = _content->add(std::make_unique<engine::Image>(std::move(foreground)));
  engine::HoverGlow::follow(*this, *_content->add(std::make_unique<engine::HoverGlow>(
                                       std::initializer_list<const engine::Image*>{_background, _foreground})),
                            [this] { return _enabled; });
  // The whole button answers a touch, whichever image is under the finger.
  setTouchGroup(true);
  addEventListener(engine::events::TOUCH, [this](engine::Event& e) { onTouch(e); }, this);
}

void CompositeButton::setEnabled(bool enabled) {
  _enabled = enabled;
  setAlpha(enabled ? 1 : 0.5);
  if (!enabled) setDown(false);
}

void CompositeButton::setDown(bool down) {
  if (down == _down) return;
  _down = down;
  double w = _background->imageWidth(), h = _background->imageHeight();
  _content->setScale(down ? DOWN_SCALE : 1);
  _content->setPosition(down ? (1 - DOWN_SCALE) / 2 * w : 0, down ? (1 - DOWN_SCALE) / 2 * h : 0);
}

bool CompositeButton::withinReach(const engine::Touch& touch) const {
  // The unpressed outline in stage space, widened on every side.
  engine::Rect outline = transformationMatrixTo(nullptr).applyToRect(
      {0, 0, _background->imageWidth(), _background->imageHeight()});
  engine::Rect reach{outline.x - MAX_DRAG_DISTANCE, outline.y - MAX_DRAG_DISTANCE,
                     outline.width + 2 * MAX_DRAG_DISTANCE, outline.height + 2 * MAX_DRAG_DISTANCE};
  return reach.contains({touch.globalX, touch.globalY});
}

void CompositeButton::onTouch(engine::Event& event) {
  auto& touchEvent = static_cast<engine::TouchEvent&>(event);
  const engine::Touch* touch = touchEvent.getTouch(this);
  if (!touch || !_enabled) return;
  switch (touch->phase) {
    case engine::TouchPhase::Began:
      if (!_down) setDown(true);
      break;
    case engine::TouchPhase::Moved:
      if (_down && !withinReach(*touch)) setDown(false);
      break;
    case engine::TouchPhase::Ended:
      if (_down) {
        setDown(false);
        dispatchEventWith(engine::events::TRIGGERED, true);
      }
      break;
  }
}

}  // namespace spider::shell
