// SPDX-License-Identifier: MIT
// Navigation requests as bus events.
#include "shell/Navigator.h"

namespace spider::shell {

// Each request is wrapped in an event on the stack and dispatched on the bus. Views travel inside
// the event, so a listener must take them during the dispatch; any left there are destroyed with
// the event when the method returns.
void Navigator::navigate(ViewList views, bool animated, bool fromRight) {
  ScreenNavigationEvent event(ScreenNavigationEvent::NAVIGATE_TO_SCREENS, std::move(views), animated, fromRight);
  _bus.dispatchEvent(event);
}

void Navigator::openPopup(std::int32_t type) {
  std::unique_ptr<BasePopupView> view = _popups.createPopupView(type);
  if (!view) return;
  PopupEvent event(PopupEvent::OPEN_POPUP, std::move(view));
  _bus.dispatchEvent(event);
}

void Navigator::openMenu(std::int32_t type) {
  std::unique_ptr<BaseMenuView> view = _menus.createMenuView(type);
  if (!view) return;
  MenuEvent event(MenuEvent::OPEN_MENU, std::move(view));
  _bus.dispatchEvent(event);
}

// Only a plain pointer is passed, so the event does not own or destroy the popup.
void Navigator::closePopup(BasePopupView* view) {
  PopupEvent event(PopupEvent::CLOSE_POPUP, view);
  _bus.dispatchEvent(event);
}

void Navigator::closeAllPopups() {
  PopupEvent event(PopupEvent::CLOSE_ALL);
  _bus.dispatchEvent(event);
}

void Navigator::closeMenu() {
  MenuEvent event(MenuEvent::CLOSE_MENU);
  _bus.dispatchEvent(event);
}

}  // namespace spider::shell
