// SPDX-License-Identifier: MIT
// Menu overlay, background and close button.
#include "shell/BaseMenuView.h"

#include <cmath>

#include "shell/Events.h"

namespace spider::shell {

BaseMenuView::BaseMenuView(ViewContext& context) : BaseView(context) {
  double W = stageWidth(), H = stageHeight();
  _overlay = add(std::make_unique<engine::Quad>(W, H, engine::BLACK));
  _overlay->setAlpha(OVERLAY_ALPHA);
  _overlay->setName("overlay");
  _menuContainer = add(std::make_unique<engine::Sprite>());
  _menuContainer->setName("menuContainer");

  _background = _menuContainer->add(scale9Image("options_bkg", {32, 32, 52, 590}));
  _background->setSize(std::round(WIDTH * W), std::round(HEIGHT * H));
  double containerWidth = _background->width(), containerHeight = _background->height();

  _closeButton = _menuContainer->add(simpleButton("options_btnClose"));
  _closeButton->setName("btnClose");
  _closeButton->setPosition(0.97 * containerWidth - _closeButton->width(), 0.04 * containerHeight);
  _closeButton->setOnTriggered([this] {
    MenuEvent close(MenuEvent::CLOSE_MENU);
    this->context().engine().bus().dispatchEvent(close);
  });

  // Whole pixels, and as far from the bottom as from the top: on the bottom edge the
  // panel looked cut off.
  _menuContainer->setPosition(std::round((1 - WIDTH) / 2 * W), std::round((H - containerHeight) / 2));
}

}  // namespace spider::shell
