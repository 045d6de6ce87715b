// SPDX-License-Identifier: MIT
// The one place where the single instances are made and connected: controllers, then
// mediators, then models, the routes of the bus events, and the builders of the screens.
#pragma once

#include "engine/Engine.h"
#include "native/AdPlacement.h"
#include "native/NativeServices.h"
#include "shell/Const.h"
#include "shell/RootScene.h"
#include "shell/SingletonContainer.h"
#include "shell/SpiderScreens.h"
#include "shell/ViewContext.h"

namespace spider::persistence {
class LocalStorage;
class SaveGameManager;
}  // namespace spider::persistence

namespace spider::shell {

struct WiringServices {
  engine::Engine& engine;
  RootScene& root;
  SingletonContainer& container;
  ViewContext& views;
  SpiderScreens& screens;
  PopupManager& popups;
  MenuManager& menus;
  native::AdPlacement& ads;
  native::NativeServices& native;
  const Const& settings;
  persistence::SaveGameManager& saveGame;
  persistence::LocalStorage& storage;
};

class Wiring {
 public:
  explicit Wiring(WiringServices services) : _s(services) {}

  // Everything below, in this order.
  void wireAll();

  void controllerConfig();
  void mediatorsConfig();
  void modelConfig();
  // Navigation's handlers for the bus event types it answers.
  void routeEvents();
  // The screen, popup and menu builders (placeholders until the real views exist).
  void screenBuilders();

 private:
  void navigate(ViewList views, bool fromRight = true);
  void openPopup(std::int32_t type);
  void openMenu(std::int32_t type);
  void dispatch(engine::Event& event);

  WiringServices _s;
};

}  // namespace spider::shell
