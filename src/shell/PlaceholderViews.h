// SPDX-License-Identifier: MIT
// Stand-in screens, popups and menus for the navigation targets whose real views come
// later. Each says on screen that it is a placeholder and offers buttons that move on,
// so that navigation can be driven end to end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "shell/BaseMenuView.h"
#include "shell/BasePopupView.h"
#include "shell/BaseView.h"

namespace spider::shell {

// A button a placeholder offers and what its mediator does on a press.
struct PlaceholderAction {
  std::string name;   // display object name, for `tapon`
  std::string label;
  std::function<void()> run;
};

// Builds the placeholder look: a title, a line saying it is a placeholder, a column of
// buttons. Shared by the three kinds below.
class PlaceholderContent {
 public:
  static void build(ViewContext& context, engine::Container& into, double width, double height,
                    const std::string& title, const std::vector<PlaceholderAction>& actions,
                    std::vector<engine::Button*>& buttons);
};

// The button list every placeholder kind keeps, over its view base.
template <class ViewBase>
class PlaceholderActions : public ViewBase {
 public:
  explicit PlaceholderActions(ViewContext& context) : ViewBase(context) {}
  // Adds a button (before build()).
  void addAction(std::string name, std::string label, std::function<void()> run) {
    _actions.push_back({std::move(name), std::move(label), std::move(run)});
  }
  const std::vector<PlaceholderAction>& actions() const { return _actions; }
  const std::vector<engine::Button*>& buttons() const { return _buttons; }

 protected:
  std::vector<PlaceholderAction> _actions;
  std::vector<engine::Button*> _buttons;
  bool _built = false;
};

class PlaceholderScreen : public PlaceholderActions<BaseView> {
 public:
  using PlaceholderActions::PlaceholderActions;
  // What the back key does while this screen is shown (nothing when empty).
  std::function<void()> back;
  // A screen that shares the stage with another (the in-game menu) shows only its
  // buttons, along the bottom edge.
  bool fullScreen = true;
  // Lays the content out; called once the object is complete, so its class name shows.
  void build();
};

class PlaceholderPopup : public PlaceholderActions<BasePopupView> {
 public:
  using PlaceholderActions::PlaceholderActions;
  void build();
};

class PlaceholderMenu : public PlaceholderActions<BaseMenuView> {
 public:
  using PlaceholderActions::PlaceholderActions;
  void build();
};

// The names the real views will have, so that navigation, `screen` and `tapon` already
// speak of them.
#define SPIDER_PLACEHOLDER(Name, Base) \
  class Name : public Base {           \
   public:                             \
    using Base::Base;                  \
  };
SPIDER_PLACEHOLDER(MainMenuView, PlaceholderScreen)
SPIDER_PLACEHOLDER(NewGameView, PlaceholderScreen)
SPIDER_PLACEHOLDER(StatisticsView, PlaceholderScreen)
SPIDER_PLACEHOLDER(GameTableView, PlaceholderScreen)
SPIDER_PLACEHOLDER(GameMenuView, PlaceholderScreen)
SPIDER_PLACEHOLDER(EndGameView, PlaceholderScreen)
SPIDER_PLACEHOLDER(PopupLoadOrNewGameView, PlaceholderPopup)
SPIDER_PLACEHOLDER(PopupClearStatisticsView, PlaceholderPopup)
SPIDER_PLACEHOLDER(PopupNewGameView, PlaceholderPopup)
SPIDER_PLACEHOLDER(PopupQuitGameView, PlaceholderPopup)
SPIDER_PLACEHOLDER(MenuHelpView, PlaceholderMenu)
SPIDER_PLACEHOLDER(MenuPreferencesView, PlaceholderMenu)
#undef SPIDER_PLACEHOLDER

}  // namespace spider::shell
