// SPDX-License-Identifier: MIT
// A push button: an up image, an optional down image (else the content shrinks while
// pressed), optional text, and a "triggered" event plus callback on release inside.
#pragma once

#include <functional>
#include <string>

#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/TextField.h"

namespace spider::engine {

class Button : public Container {
 public:
  explicit Button(TextureRegion upState, TextureRegion downState = {});
  ~Button() override;

  // Puts a label centred over the button.
  TextField* setText(TextSystem& text, GraphicsContext& graphics, const std::string& label,
                     const TextFormat& format = {});
  TextField* textField() const { return _label; }

  // Called after the bubbling "triggered" event.
  void setOnTriggered(std::function<void()> fn) { _onTriggered = std::move(fn); }
  bool enabled() const { return _enabled; }
  // A disabled button shows at half opacity and ignores touches.
  void setEnabled(bool v);
  bool isDown() const { return _down; }
  // Scale of the content while pressed without a down image.
  void setScaleWhenDown(double s) { _scaleWhenDown = s; }
  // Distance a touch may stray outside the bounds before the press is lost.
  void setMaxDragDistance(double d) { _maxDrag = d; }
  Image* upImage() const { return _image; }

 private:
  void onTouch(Event& e);
  void setDown(bool down);

  TextureRegion _up, _down_;
  Sprite* _content = nullptr;
  Image* _image = nullptr;
  TextField* _label = nullptr;
  std::function<void()> _onTriggered;
  bool _enabled = true;
  bool _down = false;
  double _scaleWhenDown = 0.9;
  double _maxDrag = 50;
};

}  // namespace spider::engine
