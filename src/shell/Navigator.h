// SPDX-License-Identifier: MIT
// Asks navigation, through the bus, for other screens, a popup or a menu: the one way the
// screens, the play screen and the later subsystems open and close what is shown.
#pragma once

#include <cstdint>

#include "engine/Event.h"
#include "shell/Events.h"
#include "shell/SpiderScreens.h"

namespace spider::shell {

class Navigator {
 public:
  Navigator(engine::EventBus& bus, const PopupManager& popups, const MenuManager& menus)
      : _bus(bus), _popups(popups), _menus(menus) {}

  void navigate(ViewList views, bool animated = true, bool fromRight = true);
  // Builds the popup or menu of that number and asks for it; nothing for a number that
  // names none.
  void openPopup(std::int32_t type);
  void openMenu(std::int32_t type);
  void closePopup(BasePopupView* view);
  void closeAllPopups();
  void closeMenu();

 private:
  engine::EventBus& _bus;
  const PopupManager& _popups;
  const MenuManager& _menus;
};

}  // namespace spider::shell
