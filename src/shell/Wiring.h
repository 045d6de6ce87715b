// SPDX-License-Identifier: MIT
// The one place where the single instances are made and connected: controllers, then
// mediators, then models, the routes of the bus events, and the builders of the screens.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "native/AdPlacement.h"
#include "native/NativeServices.h"
#include "shell/Const.h"
#include "shell/DeviceInfo.h"
#include "shell/RootScene.h"
#include "shell/SingletonContainer.h"
#include "shell/SpiderScreens.h"
#include "shell/ViewContext.h"

namespace spider::game {
class GameState;
}
namespace spider::persistence {
class LocalStorage;
class SaveGameManager;
}  // namespace spider::persistence

namespace spider::screens {
struct ScreenContext;
}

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
  game::GameState& gameState;
  const DeviceInfo& device;
  // A text of the language bundle by key, placeholders filled.
  std::function<std::string(const std::string&, const std::vector<std::string>&)> text;
};

class Wiring {
 public:
  explicit Wiring(WiringServices services);
  ~Wiring();
  Wiring(const Wiring&) = delete;
  Wiring& operator=(const Wiring&) = delete;

  // The single instances in the order they are listed.
  static const std::vector<std::string>& listedOrder();

  // Everything below, in this order.
  void wireAll();

  void controllerConfig();
  void mediatorsConfig();
  void modelConfig();
  // Navigation's handlers for the bus event types it answers.
  void routeEvents();
  // The screen, popup and menu builders: placeholders first, then the real screens
  // where they exist.
  void screenBuilders();
  void realScreens();
  // The play screen's controllers and mediators, where the table library exists.
  void playScreen();

 private:
  void navigate(ViewList views, bool fromRight = true);
  void openPopup(std::int32_t type);
  void openMenu(std::int32_t type);
  void dispatch(engine::Event& event);

  WiringServices _s;
  // What the screens' mediators and builders share; outlives the container's instances.
  std::unique_ptr<screens::ScreenContext> _screenContext;
};

}  // namespace spider::shell
