// SPDX-License-Identifier: MIT
// The base of the slide-up menus: the dimming overlay and a container with the menu
// background and a close button that asks the bus to close the menu.
#pragma once

#include "engine/Quad.h"
#include "engine/Scale9Image.h"
#include "shell/BaseView.h"

namespace spider::shell {

class BaseMenuView : public BaseView {
 public:
  static constexpr double OVERLAY_ALPHA = 0.5;
  // The panel's size, in stage widths and heights.
  static constexpr double WIDTH = 0.9;
  static constexpr double HEIGHT = 0.96;

  explicit BaseMenuView(ViewContext& context);

  engine::Quad* overlay() const { return _overlay; }
  engine::Sprite* menuContainer() const { return _menuContainer; }
  engine::Scale9Image* menuBackground() const { return _background; }
  engine::Button* closeButton() const { return _closeButton; }

 private:
  engine::Quad* _overlay;
  engine::Sprite* _menuContainer;
  engine::Scale9Image* _background;
  engine::Button* _closeButton;
};

}  // namespace spider::shell
