// SPDX-License-Identifier: MIT
// The play screen's controllers, mediators and screen builder, in one list.
#include "table/TableWiring.h"

#include "table/DragCardController.h"
#include "table/GameMenuMediator.h"
#include "table/GameMenuView.h"
#include "table/GameTableMediator.h"
#include "table/GameTableView.h"
#include "table/SoundEffectsController.h"

namespace spider::table {

void wireTable(TableContext& c) {
  shell::SingletonContainer& box = c.container;
  auto sound = std::make_unique<SoundEffectsController>(c.engine.audio());
  SoundEffectsController& effects = box.provide(*sound);
  box.hold<shell::SoundPlayer>(std::move(sound), "SoundEffectsController");
  auto& drag = box.hold(std::make_unique<DragCardController>(c.gameState, c.engine.juggler(), c.engine.bus()),
                        "DragCardController");

  TableContext* ctx = &c;
  GameTableServices t(c.engine, c.gameState, c.saveGame, c.statistics, c.preferences, effects, drag);
  t.banner.ads = &c.ads;
  t.banner.isTablet = c.isTablet;
  t.banner.dotsPerInch = c.dotsPerInch;
  t.text = [ctx](const std::string& key) { return ctx->getString(key); };
  t.showEndOfGame = [ctx] { ctx->navigator.navigate(ctx->screens.endGameScreens()); };
  shell::SingletonContainer* held = &box;
  shell::ScreenNavigationController* navigation = &c.navigation;
  t.tableCovered = [navigation, held] {
    if (navigation->isThereAPopupOnScreen() || navigation->isAnimatingPopup() || navigation->isThereAMenuOnScreen())
      return true;
    auto* menu = held->find<GameMenuMediator>();
    return menu && menu->view() && menu->view()->isOpened();
  };
  t.askForNewGame = [held] {
    if (auto* menu = held->find<GameMenuMediator>()) menu->onNewGame();
  };
  auto& table = box.hold(std::make_unique<GameTableMediator>(std::move(t), &box), "GameTableMediator");

  shell::ScreenNavigationController* nav = &c.navigation;
  GameMenuServices m(c.engine, c.gameState, c.saveGame, c.navigator);
  m.isThereAPopupOnScreen = [nav] { return nav->isThereAPopupOnScreen(); };
  m.isThereAMenuOnScreen = [nav] { return nav->isThereAMenuOnScreen(); };
  m.saveGameNow = [&table] { table.saveNow(); };
  box.hold(std::make_unique<GameMenuMediator>(std::move(m), &box), "GameMenuMediator");

  c.screens.setBuilder(shell::SpiderScreens::Screen::Game, [ctx] {
    shell::ViewList list;
    list.push_back(std::make_unique<GameTableView>(ctx->views));
    list.push_back(std::make_unique<GameMenuView>(ctx->views, [ctx](const std::string& key) { return ctx->getString(key); }));
    return list;
  });
}

}  // namespace spider::table
