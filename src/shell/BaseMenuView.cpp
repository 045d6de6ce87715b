// SPDX-License-Identifier: MIT
// Menu overlay, background and close button.
#include "shell/BaseMenuView.h"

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
  _background->setSize(0.9 * W, 0.98 * H);
  double containerWidth = _background->width(), containerHeight = _background->height();

  _closeButton = _menuContainer->add(simpleButton("options_btnClose"));
  _closeButton->setName("btnClose");
  _closeButton->setPosition(0.97 * containerWidth - _closeButton->width(), 0.04 * containerHeight);
  _closeButton->setOnTriggered([this] {
    MenuEvent close(MenuEvent::CLOSE_MENU);
    this->context().engine().bus().dispatchEvent(close);
  });

  _menuContainer->setPosition(0.05 * W, H - containerHeight);
}

}  // namespace spider::shell
