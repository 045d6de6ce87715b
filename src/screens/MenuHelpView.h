// SPDX-License-Identifier: MIT
// The help menu: a title and the rules of the game; and its mediator, which only hides
// the banner while the menu is open.
#pragma once

#include <string>

#include "engine/TextField.h"
#include "screens/ScreenMediator.h"
#include "shell/BaseMenuView.h"

namespace spider::screens {

class MenuHelpView : public shell::BaseMenuView {
 public:
  static constexpr double RULES_X = 0.05, RULES_Y = 0.18, RULES_W = 0.9, RULES_H = 0.71;

  MenuHelpView(shell::ViewContext& context, const std::string& title, const std::string& rules);

  engine::TextField* rulesText() const { return _rules; }

 private:
  engine::TextField* _rules;
};

class MenuHelpMediator : public ScreenMediator<MenuHelpView> {
 public:
  using ScreenMediator::ScreenMediator;

 private:
  void onViewAdded(MenuHelpView&) override {
    trace("help menu mediator: view added");
    _actions.setAdVisibility(false);
  }
  void onViewRemoved(MenuHelpView&) override { _actions.setAdVisibility(true); }
};

}  // namespace spider::screens
