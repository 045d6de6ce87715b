// SPDX-License-Identifier: MIT
// Lays the interface out again when the stage is resized: once the size has stayed put a
// moment, the draw scale follows it and the shown screen, popup and menu are built again
// by their builders, keeping what the player set on them. The play screen lays itself out
// on the event this sends.
#pragma once

#include "engine/Engine.h"
#include "shell/ScreenNavigationController.h"
#include "shell/SpiderScreens.h"
#include "shell/ViewContext.h"

namespace spider::shell {

class ResizeRelayout {
 public:
  // The quiet time after the last resize: a window edge dragged builds nothing per frame.
  static constexpr double SETTLE_TIME = 0.25;

  ResizeRelayout(engine::Engine& engine, ViewContext& views, ScreenNavigationController& navigation,
                 const SpiderScreens& screens, const PopupManager& popups, const MenuManager& menus);
  ~ResizeRelayout();
  ResizeRelayout(const ResizeRelayout&) = delete;
  ResizeRelayout& operator=(const ResizeRelayout&) = delete;

  // Builds everything shown again for the stage's size now (the settle timer's end).
  void relayoutNow();
  bool isWaiting() const { return _timer != 0; }

 private:
  ViewList rebuiltScreen();
  std::unique_ptr<BasePopupView> rebuiltPopup();
  std::unique_ptr<BaseMenuView> rebuiltMenu();

  engine::Engine& _engine;
  ViewContext& _views;
  ScreenNavigationController& _navigation;
  const SpiderScreens& _screens;
  const PopupManager& _popups;
  const MenuManager& _menus;
  double _laidOutWidth, _laidOutHeight;
  engine::AnimationId _timer = 0;
};

}  // namespace spider::shell
