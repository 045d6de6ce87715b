// SPDX-License-Identifier: MIT
// The help menu: a title and the rules of the game, with a button that turns to the
// keyboard's keys and back; and its mediator, which turns the pages and hides the banner
// while the menu is open.
#pragma once

#include <string>

#include "engine/TextField.h"
#include "screens/ScreenMediator.h"
#include "shell/BaseMenuView.h"

namespace spider::screens {

class MenuHelpView : public shell::BaseMenuView {
 public:
  static constexpr double RULES_X = 0.05, RULES_Y = 0.18, RULES_W = 0.9, RULES_H = 0.71;
  static constexpr double PAGE_BUTTON_SCALE = 0.75;  // of the caption button's art
  static constexpr double PAGE_BUTTON_GAP = 0.03;   // of the menu's width, left of the close button

  // The keyboard's page: its text and the captions of the button that turns to it and back.
  struct KeysPage {
    std::string keys, showKeys, showRules;
  };

  MenuHelpView(shell::ViewContext& context, const std::string& title, const std::string& rules,
               const KeysPage* keys = nullptr);

  engine::TextField* rulesText() const { return _rules; }
  engine::TextField* keysText() const { return _keys; }
  engine::Button* btnPage() const { return _btnPage; }
  bool keysShown() const { return _keys && _keys->visible(); }
  // The keys instead of the rules, or back.
  void showKeys(bool keys);
  void keepStateOf(const shell::BaseView& before) override {
    if (const auto* old = dynamic_cast<const MenuHelpView*>(&before); old && _keys) showKeys(old->keysShown());
  }

 private:
  engine::TextField* _rules;
  engine::TextField* _keys = nullptr;
  engine::Button* _btnPage = nullptr;
  std::string _showKeys, _showRules;
};

class MenuHelpMediator : public ScreenMediator<MenuHelpView> {
 public:
  using ScreenMediator::ScreenMediator;

 private:
  void onViewAdded(MenuHelpView& view) override {
    trace("help menu mediator: view added");
    MenuHelpView* v = &view;
    if (v->btnPage()) mapButton(v->btnPage(), [v] { v->showKeys(!v->keysShown()); }, &view);
    _actions.setAdVisibility(false);
  }
  void onViewRemoved(MenuHelpView&) override { _actions.setAdVisibility(true); }
};

}  // namespace spider::screens
