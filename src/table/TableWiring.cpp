// SPDX-License-Identifier: MIT
// The play screen's controllers, mediators and screen builder, in one list.
#include "table/TableWiring.h"

#include "base/Trace.h"

#include "table/DragCardController.h"
#include "table/GameMenuMediator.h"
#include "table/GameMenuView.h"
#include "table/GameTableMediator.h"
#include "table/GameTableView.h"
#include "table/HintController.h"
#include "table/WinnableDealPool.h"
#include "table/SoundEffectsController.h"
#include "table/WonGameRecord.h"

namespace spider::table {

// Builds the play screen's long-lived objects in order of need and hands them to the container.
// Sound, drag and the won-game record come first because the table mediator's services refer to
// them; the hint controller, the optional deal pool and the menu mediator follow. The services are
// mostly closures that reach the context, navigation or container when they are called, so they
// see the state of that moment. The screen builder is registered last and creates the views only
// when it is run.
void wireTable(TableContext& c) {
  shell::SingletonContainer& box = c.container;
  // The reference is taken through provide before the pointer is moved into hold. Moving a
  // unique_ptr leaves the object where it is, so effects stays valid for the table services below.
  auto sound = std::make_unique<SoundEffectsController>(c.engine.audio());
  SoundEffectsController& effects = box.provide(*sound);
  box.hold<shell::SoundPlayer>(std::move(sound), "SoundEffectsController");
  auto& drag = box.hold(std::make_unique<DragCardController>(c.gameState, c.engine.juggler(), c.engine.bus()),
                        "DragCardController");

  auto& won = box.hold(std::make_unique<WonGameRecord>(c.database, c.saveGame, c.statistics), "WonGameRecord");

  // The closures below outlive this call, so they copy this pointer to the context instead of
  // capturing the local reference or a copy of the context.
  TableContext* ctx = &c;
  GameTableServices t(c.engine, c.gameState, c.saveGame, c.statistics, c.preferences, effects, drag, won);
  t.banner.ads = &c.ads;
  t.banner.isTablet = c.isTablet;
  t.banner.dotsPerInch = c.dotsPerInch;
  // Without an ad controller none of these functions is assigned, and the services keep what they
  // were constructed with.
  if (ads::AdMobController* adMob = c.adMob) {
    t.banner.adSize = [adMob] {
      const engine::Rect r = adMob->getAdSize();
      return LayoutSize{r.width, r.height};
    };
    t.banner.defineRemoveViews = [adMob](engine::DisplayObject* overlay) { adMob->defineRemoveViews({overlay}); };
    t.banner.setAdPosition = [adMob](double h, double v, const std::string& p) { adMob->setAdPosition(h, v, p); };
    t.showAdEvent = [adMob] { adMob->showAdEvent(); };
  }
  t.text = [ctx](const std::string& key) { return ctx->getString(key); };
  t.showEndOfGame = [ctx] { ctx->navigator.navigate(ctx->screens.endGameScreens()); };
  shell::SingletonContainer* held = &box;
  shell::ScreenNavigationController* navigation = &c.navigation;
  // Keys act on the table only when nothing covers it.
  const std::function<bool()> covered = [navigation, held] {
    if (navigation->isThereAPopupOnScreen() || navigation->isAnimatingPopup() || navigation->isThereAMenuOnScreen())
      return true;
    // The menu mediator is held only further down, after the table and the hints, so it has to be
    // looked up at each call. Until it exists, or while it has no view, the menu counts as closed.
    auto* menu = held->find<GameMenuMediator>();
    return menu && menu->view() && menu->view()->isOpened();
  };
  t.tableCovered = covered;
  t.askForNewGame = [held] {
    if (auto* menu = held->find<GameMenuMediator>()) menu->onNewGame();
  };
  auto& table = box.hold(std::make_unique<GameTableMediator>(std::move(t), &box), "GameTableMediator");

  HintServices h(c.engine, c.gameState, c.preferences);
  h.text = [ctx](const std::string& key) { return ctx->getString(key); };
  h.tableCovered = covered;
  if (shell::Notice* notice = c.notice)
    h.notice = [notice](const std::string& text) { notice->show(text); };
  else
    h.notice = [](const std::string& text) { trace("hint: no notice to show \"" + text + "\""); };
  box.hold(std::make_unique<HintController>(std::move(h), &box), "HintController");
  if (c.storage)
    box.hold(std::make_unique<WinnableDealPool>(c.engine, *c.storage, c.preferences), "WinnableDealPool");

  shell::ScreenNavigationController* nav = &c.navigation;
  GameMenuServices m(c.engine, c.gameState, c.saveGame, c.navigator);
  m.isThereAPopupOnScreen = [nav] { return nav->isThereAPopupOnScreen(); };
  m.isThereAMenuOnScreen = [nav] { return nav->isThereAMenuOnScreen(); };
  // Refers to the mediator owned by the container, so the table mediator must still exist whenever
  // the menu asks for a save.
  m.saveGameNow = [&table] { table.saveNow(); };
  box.hold(std::make_unique<GameMenuMediator>(std::move(m), &box), "GameMenuMediator");

  // Each run makes new views and passes their ownership on in the list, with the table placed
  // before the menu.
  c.screens.setBuilder(shell::SpiderScreens::Screen::Game, [ctx] {
    shell::ViewList list;
    list.push_back(std::make_unique<GameTableView>(ctx->views));
    list.push_back(std::make_unique<GameMenuView>(ctx->views, [ctx](const std::string& key) { return ctx->getString(key); }));
    return list;
  });
}

}  // namespace spider::table
