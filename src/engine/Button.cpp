// SPDX-License-Identifier: MIT
#include "engine/Button.h"

#include "engine/Hover.h"
#include "engine/Touch.h"

namespace spider::engine {

Button::Button(TextureRegion up, TextureRegion down) : _up(std::move(up)), _down_(std::move(down)) {
  setTouchGroup(true);
  // Image, glow and label all hang under this inner sprite, so the pressed look can scale them
  // together without touching the position or scale the owner gave the button.
  _content = add(std::make_unique<Sprite>());
  _image = _content->add(std::make_unique<Image>(_up));
  HoverGlow::follow(*this, *_content->add(std::make_unique<HoverGlow>(std::initializer_list<const Image*>{_image})),
                    [this] { return _enabled; });
  addEventListener(events::TOUCH, [this](Event& e) { onTouch(e); }, this);
}

Button::~Button() = default;

TextField* Button::setText(TextSystem& text, GraphicsContext& graphics, const std::string& label,
                           const TextFormat& format) {
  if (_label) {
    _label->setText(label);
    _label->setFormat(format);
    return _label;
  }
  TextFormat f = format;
  f.hAlign = HAlign::Center;
  f.vAlign = VAlign::Center;
  auto tf = std::make_unique<TextField>(text, graphics, _up.width(), _up.height(), label, f);
  // Touches on the text pass through to the image behind it.
  tf->setTouchable(false);
  tf->setName("label");
  _label = _content->add(std::move(tf));
  return _label;
}

void Button::setEnabled(bool v) {
  _enabled = v;
  setAlpha(v ? 1 : 0.5);
  // Disabling during a press lets the button up without triggering; onTouch() then ignores the
  // rest of that touch.
  if (!v) setDown(false);
}

void Button::setDown(bool down) {
  if (down == _down) return;
  _down = down;
  if (_down_.isValid()) {
    _image->setTexture(down ? _down_ : _up);
    return;
  }
  // Shrink about the centre.
  const double k = down ? _scaleWhenDown : 1;
  // Scaling works from the top-left corner, so the content moves by half of what it loses: 100
  // wide at 0.9 shifts by 5. With k = 1 both calls restore the resting state.
  _content->setScale(k);
  _content->setPosition((1 - k) / 2 * _up.width(), (1 - k) / 2 * _up.height());
}

void Button::onTouch(Event& e) {
  auto& te = static_cast<TouchEvent&>(e);
  const Touch* t = te.getTouch(this);
  if (!t || !_enabled) return;
  switch (t->phase) {
    case TouchPhase::Began:
      setDown(true);
      break;
    case TouchPhase::Moved:
      // Nothing here sets _down again, so a press lost by straying stays lost even if the finger
      // comes back.
      if (_down) {
        // Bounds are taken in root space to match the touch's global coordinates. With the default
        // margin of 50, a button 100 wide accepts 200.
        const Rect b = getBounds(nullptr);
        const Rect wide{b.x - _maxDrag, b.y - _maxDrag, b.width + 2 * _maxDrag, b.height + 2 * _maxDrag};
        if (!wide.contains({t->globalX, t->globalY})) setDown(false);
      }
      break;
    case TouchPhase::Ended:
      if (_down) {
        setDown(false);
        // A listener may destroy the button during the dispatch. The token reveals that, and the
        // local copy of the callback stays valid even if the callback itself deletes the button.
        std::weak_ptr<void> alive = lifeToken();
        auto fn = _onTriggered;
        dispatchEventWith(events::TRIGGERED, true);
        if (!alive.expired() && fn) fn();
      }
      break;
  }
}

}  // namespace spider::engine
