// SPDX-License-Identifier: MIT
// The view sets of the screens, and the popup and menu views by number. Each call builds
// new views. Each subsystem's wiring list sets the builders of its own views.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "game/Card.h"
#include "shell/BaseMenuView.h"
#include "shell/BasePopupView.h"
#include "shell/Events.h"

namespace spider::shell {

class SpiderScreens {
 public:
  enum class Screen { MainMenu, NewGame, Statistics, Game, EndGame };
  using Builder = std::function<ViewList()>;

  void setBuilder(Screen screen, Builder builder) { _builders[screen] = std::move(builder); }

  ViewList mainMenuScreens() const { return build(Screen::MainMenu); }  // [MainMenuView]
  ViewList newGameScreens() const { return build(Screen::NewGame); }    // [NewGameView]
  ViewList statisticsScreens() const { return build(Screen::Statistics); }  // [StatisticsView]
  ViewList gameScreens() const { return build(Screen::Game); }          // [GameTableView, GameMenuView]
  ViewList endGameScreens() const { return build(Screen::EndGame); }    // [EndGameView]
  ViewList build(Screen screen) const;

 private:
  std::map<Screen, Builder> _builders;
};

class PopupManager {
 public:
  static constexpr std::int32_t LOAD_OR_NEW_GAME = 1;
  static constexpr std::int32_t CLEAR_STATISTICS = 2;
  static constexpr std::int32_t NEW_GAME_EASY = 3;
  static constexpr std::int32_t NEW_GAME_NORMAL = 4;
  static constexpr std::int32_t NEW_GAME_HARD = 5;
  static constexpr std::int32_t QUIT_GAME = 6;
  // Desktop play: deal the current deal again; type a deal number for the next game.
  static constexpr std::int32_t RESTART_DEAL = 7;
  static constexpr std::int32_t DEAL_NUMBER = 8;
  using Builder = std::function<std::unique_ptr<BasePopupView>(std::int32_t type)>;

  void setBuilder(std::int32_t type, Builder builder) { _builders[type] = std::move(builder); }
  // None (and a trace line) for a number that names no popup.
  std::unique_ptr<BasePopupView> createPopupView(std::int32_t type) const;
  // The game type a NEW_GAME_* popup is for; none for another number.
  static std::optional<game::GameType> gameTypeOf(std::int32_t popupType);
  // The NEW_GAME_* popup of a game type (NEW_GAME_HARD for a number that names none).
  static std::int32_t newGamePopupOf(game::GameType gameType);

 private:
  std::map<std::int32_t, Builder> _builders;
};

class MenuManager {
 public:
  static constexpr std::int32_t HELP = 1;
  static constexpr std::int32_t PREFERENCES = 2;
  using Builder = std::function<std::unique_ptr<BaseMenuView>()>;

  void setBuilder(std::int32_t type, Builder builder) { _builders[type] = std::move(builder); }
  std::unique_ptr<BaseMenuView> createMenuView(std::int32_t type) const;

 private:
  std::map<std::int32_t, Builder> _builders;
};

}  // namespace spider::shell
