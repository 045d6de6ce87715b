// SPDX-License-Identifier: MIT
// Screen sets and popup and menu factories.
#include "shell/SpiderScreens.h"

#include "base/Trace.h"

namespace spider::shell {

ViewList SpiderScreens::build(Screen screen) const {
  auto it = _builders.find(screen);
  if (it == _builders.end() || !it->second) {
    trace("screens: no builder for screen " + std::to_string(static_cast<int>(screen)));
    return {};
  }
  return it->second();
}

std::int32_t PopupManager::gameTypeOf(std::int32_t popupType) {
  if (popupType >= NEW_GAME_EASY && popupType <= NEW_GAME_HARD) return popupType - NEW_GAME_EASY + 1;
  return 0;
}

std::unique_ptr<BasePopupView> PopupManager::createPopupView(std::int32_t type) const {
  auto it = _builders.find(type);
  if (it == _builders.end() || !it->second) {
    trace("popups: no popup number " + std::to_string(type));
    return nullptr;
  }
  return it->second(type);
}

std::unique_ptr<BaseMenuView> MenuManager::createMenuView(std::int32_t type) const {
  auto it = _builders.find(type);
  if (it == _builders.end() || !it->second) {
    trace("menus: no menu number " + std::to_string(type));
    return nullptr;
  }
  return it->second();
}

}  // namespace spider::shell
