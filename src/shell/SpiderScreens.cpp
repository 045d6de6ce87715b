// SPDX-License-Identifier: MIT
// Screen sets and popup and menu factories.
#include "shell/SpiderScreens.h"

#include "base/Trace.h"

namespace spider::shell {

// Runs the builder registered for a screen, popup or menu number and stamps the number on the
// views it returns. A number with no builder gives an empty list or null plus a trace line, so
// callers must handle both.
ViewList SpiderScreens::build(Screen screen) const {
  auto it = _builders.find(screen);
  // An empty std::function counts as missing, because calling it would throw.
  if (it == _builders.end() || !it->second) {
    trace("screens: no builder for screen " + std::to_string(static_cast<int>(screen)));
    return {};
  }
  ViewList views = it->second();
  // Entries that are null or not a BaseView fail the cast and stay unstamped.
  for (auto& view : views)
    if (auto* base = dynamic_cast<BaseView*>(view.get())) base->setBuilderKey(static_cast<int>(screen));
  return views;
}

std::optional<game::GameType> PopupManager::gameTypeOf(std::int32_t popupType) {
  switch (popupType) {
    case NEW_GAME_EASY: return game::GameType::Easy;
    case NEW_GAME_NORMAL: return game::GameType::Normal;
    case NEW_GAME_HARD: return game::GameType::Hard;
    default: return std::nullopt;
  }
}

// Undoes gameTypeOf for the three named types: Easy gives 3, and 3 gives Easy back.
std::int32_t PopupManager::newGamePopupOf(game::GameType gameType) {
  switch (gameType) {
    case game::GameType::Easy: return NEW_GAME_EASY;
    case game::GameType::Normal: return NEW_GAME_NORMAL;
    default: return NEW_GAME_HARD;
  }
}

std::unique_ptr<BasePopupView> PopupManager::createPopupView(std::int32_t type) const {
  auto it = _builders.find(type);
  if (it == _builders.end() || !it->second) {
    trace("popups: no popup number " + std::to_string(type));
    return nullptr;
  }
  // The builder receives the number, so one builder can serve several popups, such as 3, 4 and 5.
  std::unique_ptr<BasePopupView> view = it->second(type);
  // A builder may return null, which is passed on without a trace line.
  if (view) view->setBuilderKey(type);
  return view;
}

std::unique_ptr<BaseMenuView> MenuManager::createMenuView(std::int32_t type) const {
  auto it = _builders.find(type);
  if (it == _builders.end() || !it->second) {
    trace("menus: no menu number " + std::to_string(type));
    return nullptr;
  }
  std::unique_ptr<BaseMenuView> view = it->second();
  if (view) view->setBuilderKey(type);
  return view;
}

}  // namespace spider::shell
