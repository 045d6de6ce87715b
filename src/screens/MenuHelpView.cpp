// SPDX-License-Identifier: MIT
// Layout of the help menu.
#include "screens/MenuHelpView.h"

#include "screens/MenuPreferencesView.h"
#include "screens/ScreenText.h"

namespace spider::screens {

// Lays out the help menu: heading, divider and rules, and, when keys is given, a second text in
// the same place with a button to swap the two. The heading and divider use the preferences menu's
// constants, so both menus share one header. Without keys the constructor stops early, and _keys
// and _btnPage stay null, which showKeys, keysShown and the mediator all test for.
MenuHelpView::MenuHelpView(shell::ViewContext& context, const std::string& title, const std::string& rules,
                           const KeysPage* keys)
    : BaseMenuView(context) {
  using P = MenuPreferencesView;
  engine::Sprite* box = menuContainer();
  double cw = menuBackground()->width(), ch = menuBackground()->height(), s = drawScale();

  TextStyle titleStyle{"Verdana", 36 * s, engine::WHITE, true, engine::HAlign::Left, engine::VAlign::Top};
  auto* heading = box->add(makeText(*this, P::TITLE_W * cw, P::TITLE_H * ch, title, titleStyle));
  heading->setName("title");
  heading->setPosition(P::TITLE_X * cw, P::TITLE_Y_OF_CLOSE * closeButton()->y());

  auto* div = box->add(gameImage("options_div"));
  div->setName("options_div");
  div->setPosition(P::DIVIDER_X * cw, P::DIVIDER_Y[0] * ch);
  div->setTouchable(false);

  TextStyle rulesStyle{"Verdana", 26 * s, engine::WHITE, false, engine::HAlign::Left, engine::VAlign::Top};
  _rules = box->add(makeText(*this, RULES_W * cw, RULES_H * ch, rules, rulesStyle));
  _rules->setName("rulesText");
  _rules->setPosition(RULES_X * cw, RULES_Y * ch);
  if (!keys) return;

  _keys = box->add(makeText(*this, RULES_W * cw, RULES_H * ch, keys->keys, rulesStyle));
  _keys->setName("keysText");
  _keys->setPosition(RULES_X * cw, RULES_Y * ch);
  // Both texts fill the same rectangle, so just one may be visible; the rules come first.
  _keys->setVisible(false);
  _showKeys = keys->showKeys;
  _showRules = keys->showRules;
  auto page = captionButton(*this, "desk_btn_text_bkg", _showKeys, 24);
  page->setName("btnHelpPage");
  // Multiplies the scale the button already has instead of replacing it. This must come before the
  // placing below, which reads the scaled width and height.
  page->setScale(page->scaleX() * PAGE_BUTTON_SCALE);
  engine::Button* close = closeButton();
  // Ends 0.03 of the menu's width before the close button and shares its middle line: heights of
  // 60 and 40 put it 10 lower than the close button's top.
  page->setPosition(close->x() - PAGE_BUTTON_GAP * cw - page->width(), close->y() + (close->height() - page->height()) / 2);
  _btnPage = box->add(std::move(page));
}

// The caption names the page the button leads to, not the one on show.
void MenuHelpView::showKeys(bool keys) {
  if (!_keys) return;
  _keys->setVisible(keys);
  _rules->setVisible(!keys);
  if (engine::TextField* caption = _btnPage->textField()) caption->setText(keys ? _showRules : _showKeys);
}

}  // namespace spider::screens
