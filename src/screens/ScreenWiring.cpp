// SPDX-License-Identifier: MIT
// The screens' mediators and builders, in one list.
#include "screens/ScreenWiring.h"

#include "game/GameState.h"
#include "locale/Plural.h"

#include "screens/EndGameMediator.h"
#include "screens/MainMenuMediator.h"
#include "screens/MenuHelpView.h"
#include "screens/MenuPreferencesMediator.h"
#include "screens/NewGameMediator.h"
#include "screens/DealNumberPopup.h"
#include "screens/PopupMediators.h"
#include "screens/RestartDealPopup.h"
#include "screens/StatisticsMediator.h"

namespace spider::screens {
namespace {

// Builds the screens, popups and menus with their texts, and connects them to the shell.
// wireScreens first puts the shared actions and the mediators into the container, then registers
// the builders, which run later when navigation asks for a view. Builders look their texts up on
// each call, so a rebuilt view gets the strings of that moment. Mediators and builders all work on
// the same context.
template <class View, class... Args>
shell::ViewList one(ScreenContext& c, Args&&... args) {
  shell::ViewList list;
  list.push_back(std::make_unique<View>(c.views, std::forward<Args>(args)...));
  return list;
}

QuestionTexts question(const ScreenContext& c, const char* title, const char* message, const char* yes,
                       const char* no) {
  // Filled by position: title, message, affirmative, cancel. All four are strings, so a swapped
  // pair would still compile.
  return {c.getString(title), c.getString(message), c.getString(yes), c.getString(no)};
}

DealNumberTexts dealNumberTexts(const ScreenContext& c) {
  // Also positional, with seven strings; the order here must follow the fields of DealNumberTexts.
  return {c.getString("popup_deal_title"),  c.getString("popup_deal_msg"),  c.getString("popup_deal_empty"),
          c.getString("popup_deal_digits"), c.getString("popup_deal_too_large"), c.getString("popup_deal_play"),
          c.getString("popup_deal_cancel")};
}

}  // namespace

shell::ViewList buildMainMenu(ScreenContext& c) { return one<MainMenuView>(c); }
shell::ViewList buildNewGame(ScreenContext& c) {
  const NewGameDealRow::Texts deal{c.getString("new_game_deal_number"), c.getString("new_game_deal_chosen")};
  // The texts are a local passed by address, so the pointer is valid only while the view is being
  // constructed. Passing it at all is what adds the deal number row.
  return one<NewGameView>(c, &deal);
}
shell::ViewList buildStatistics(ScreenContext& c) {
  const StatisticsStreaks::Labels streaks = StatisticsMediator::streakLabels(c);
  return one<StatisticsView>(c, StatisticsMediator::labels(c), &streaks);
}
shell::ViewList buildEndGame(ScreenContext& c) {
  // The text key is picked from the language and the score at build time, so the score must be
  // final before this screen is built.
  return one<EndGameView>(c, c.getString(locale::countedKey("points", c.views.language(), c.gameState.score())));
}

// The caller owns the popup; a type without a case gives null.
std::unique_ptr<shell::BasePopupView> buildPopup(ScreenContext& c, std::int32_t type) {
  using P = shell::PopupManager;
  switch (type) {
    case P::LOAD_OR_NEW_GAME:
      return std::make_unique<PopupLoadOrNewGameView>(
          c.views, question(c, "popup_load_game_title", "popup_load_game_msg", "continue", "new_game"));
    case P::CLEAR_STATISTICS:
      return std::make_unique<PopupClearStatisticsView>(
          c.views, question(c, "popup_clear_stats_title", "popup_clear_stats_msg", "yes", "no"));
    // The three difficulties share one view and one question. The type is translated to a game
    // type and dereferenced unchecked, so gameTypeOf must have a value for each of these cases.
    case P::NEW_GAME_EASY:
    case P::NEW_GAME_NORMAL:
    case P::NEW_GAME_HARD:
      return std::make_unique<PopupNewGameView>(
          c.views, question(c, "popup_new_game_tite", "popup_new_game_msg", "yes", "no"), *P::gameTypeOf(type));
    case P::QUIT_GAME:
      return std::make_unique<PopupQuitGameView>(c.views,
                                                 question(c, "popup_exit_title", "popup_exit_msg", "yes", "no"));
    case P::RESTART_DEAL:
      return std::make_unique<PopupRestartDealView>(
          c.views, question(c, "popup_restart_title", "popup_restart_msg", "yes", "no"));
    case P::DEAL_NUMBER:
      return std::make_unique<PopupDealNumberView>(c.views, dealNumberTexts(c));
    default:
      return nullptr;
  }
}

std::unique_ptr<shell::BaseMenuView> buildMenu(ScreenContext& c, std::int32_t type) {
  if (type == shell::MenuManager::HELP) {
    const MenuHelpView::KeysPage keys{c.getString("help_keys_text"), c.getString("help_show_keys"),
                                      c.getString("help_show_rules")};
    // The keys page is a local too, so its address is good only during construction.
    return std::make_unique<MenuHelpView>(c.views, c.getString("help"), c.getString("rules_text"), &keys);
  }
  if (type == shell::MenuManager::PREFERENCES)
    return std::make_unique<MenuPreferencesView>(c.views, MenuPreferencesMediator::labels(c));
  // Neither help nor preferences: no menu is built.
  return nullptr;
}

void wireScreens(ScreenContext& c) {
  shell::SingletonContainer& box = c.container;
  // Held first because each mediator below takes a reference to it; it has to live as long as they
  // do.
  ScreenActions& actions = box.hold(std::make_unique<ScreenActions>(c), "ScreenActions");
  box.hold(std::make_unique<MainMenuMediator>(c, actions), "MainMenuMediator");
  box.hold(std::make_unique<NewGameMediator>(c, actions), "NewGameMediator");
  box.hold(std::make_unique<StatisticsMediator>(c, actions), "StatisticsMediator");
  box.hold(std::make_unique<EndGameMediator>(c, actions), "EndGameMediator");
  box.hold(std::make_unique<PopupLoadOrNewGameMediator>(c, actions), "PopupLoadOrNewGameMediator");
  box.hold(std::make_unique<PopupClearStatisticsMediator>(c, actions), "PopupClearStatisticsMediator");
  box.hold(std::make_unique<PopupNewGameMediator>(c, actions), "PopupNewGameMediator");
  box.hold(std::make_unique<PopupQuitGameMediator>(c, actions), "PopupQuitGameMediator");
  box.hold(std::make_unique<PopupRestartDealMediator>(c, actions), "PopupRestartDealMediator");
  // This mediator gets its own copy of the popup's texts, looked up here during wiring. The
  // context's text function must therefore be set by now, or getString returns the key between
  // markers, as in "!-popup_deal_title-!".
  box.hold(std::make_unique<PopupDealNumberMediator>(c, actions, dealNumberTexts(c)), "PopupDealNumberMediator");
  box.hold(std::make_unique<MenuPreferencesMediator>(c, actions), "MenuPreferencesMediator");
  box.hold(std::make_unique<MenuHelpMediator>(c, actions), "MenuHelpMediator");

  using Screen = shell::SpiderScreens::Screen;
  // The builders outlive this call, so they capture a copy of this pointer; the context must stay
  // at the same address for as long as they can run.
  ScreenContext* ctx = &c;
  c.screens.setBuilder(Screen::MainMenu, [ctx] { return buildMainMenu(*ctx); });
  c.screens.setBuilder(Screen::NewGame, [ctx] { return buildNewGame(*ctx); });
  c.screens.setBuilder(Screen::Statistics, [ctx] { return buildStatistics(*ctx); });
  c.screens.setBuilder(Screen::EndGame, [ctx] { return buildEndGame(*ctx); });
  // Covers the whole range of popup types, both ends included, so the constants must stay
  // contiguous. A new type inside the range is registered by itself but still needs a case in
  // buildPopup, otherwise its builder returns null.
  for (std::int32_t type = shell::PopupManager::LOAD_OR_NEW_GAME; type <= shell::PopupManager::DEAL_NUMBER; ++type)
    c.popups.setBuilder(type, [ctx](std::int32_t t) { return buildPopup(*ctx, t); });
  // A menu builder receives no argument, unlike a popup builder, so each lambda captures its own
  // type by value.
  for (std::int32_t type : {shell::MenuManager::HELP, shell::MenuManager::PREFERENCES})
    c.menus.setBuilder(type, [ctx, type] { return buildMenu(*ctx, type); });
}

}  // namespace spider::screens
