// SPDX-License-Identifier: MIT
// The in-game menu's row of restart, redo and the deal number.
#include "table/GameMenuDealStrip.h"

#include "base/TextTokens.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/TextField.h"
#include "shell/BaseView.h"

namespace spider::table {
namespace {

// Places the menu's second row once, in the constructor, and afterwards changes only its text and
// the state of its buttons. The constructor takes its measures from the bar's background and two
// of the bar's buttons, so those must already have their size and position. show() sets the deal
// text and the dimming, while setButtonsTouchable() decides separately whether presses arrive.
// Captions go through lookUp, which falls back to English both without a lookup function and when
// the lookup returns an empty string.
std::string lookUp(const std::function<std::string(const std::string&)>& text, const std::string& key,
                   const std::string& english) {
  std::string s = text ? text(key) : english;
  return s.empty() ? english : s;
}

}  // namespace

GameMenuDealStrip::GameMenuDealStrip(shell::BaseView& view, const std::function<std::string(const std::string&)>& text,
                                     const engine::DisplayObject& barBackground, const engine::DisplayObject& newGame,
                                     const engine::DisplayObject& undo) {
  setName("dealStrip");
  _background = add(view.gameImage("game_menu_strip_bkg"));
  _background->setTouchable(false);
  // A bar at y 0 that is 100 high puts the row at 105.
  const double y = barBackground.y() + barBackground.height() * (1 + GAP);
  _background->setPosition(barBackground.x(), y);
  const double rowH = _background->height();

  _btnRestart = addButton(view, "btnRestart", "game_menu_btn_restart", lookUp(text, "game_menu_restart", "RESTART"),
                          newGame.x(), 0);
  // The two buttons are wider than the bar's, one bar gap apart.
  const double gap = undo.x() - (newGame.x() + newGame.width());
  _btnRedo = addButton(view, "btnRedo", "game_menu_btn_redo", lookUp(text, "game_menu_redo", "REDO"),
                       _btnRestart->x() + _btnRestart->width() + gap, 0);
  // Both buttons were added at y 0 and are centred here: a button 50 high in a row of 60 sits 5
  // below the row's top.
  for (engine::Button* b : {_btnRestart, _btnRedo}) b->setY(y + (rowH - b->height()) / 2);

  _dealTemplate = lookUp(text, "game_menu_deal", "DEAL #NUMBER#");
  engine::Engine& e = view.context().engine();
  engine::TextFormat format;
  format.font = "Arial";
  // This field is a direct child of the row, so its size carries the draw scale itself; the button
  // captions below use unscaled units instead.
  format.size = DEAL_TEXT_SIZE * view.drawScale();
  format.color = 0xFFFFFF;
  format.bold = true;
  format.hAlign = engine::HAlign::Right;
  format.vAlign = engine::VAlign::Center;
  const double left = _btnRedo->x() + _btnRedo->width();
  const double right = _background->x() + _background->width() * (1 - DEAL_TEXT_MARGIN);
  // The field takes what is left between redo and the right margin, so redo has to be placed
  // first.
  auto deal = std::make_unique<engine::TextField>(e.text(), e.graphics(), right - left, rowH, "", format);
  deal->setName("dealNumberText");
  deal->setPixelScale(e.contentScale());
  deal->setAutoScale(true);
  deal->setWordWrap(false);
  deal->setTouchable(false);
  deal->setPosition(left, y);
  _dealText = add(std::move(deal));
}

engine::Button* GameMenuDealStrip::addButton(shell::BaseView& view, const std::string& name, const std::string& image,
                                             const std::string& caption, double x, double y) {
  auto button = view.simpleButton(image);
  button->setName(name);
  button->setScaleWhenDown(0.98);
  engine::TextFormat format;
  format.font = "Arial";
  format.size = CAPTION_SIZE;
  format.color = 0xFFFFFF;
  format.bold = true;
  format.hAlign = engine::HAlign::Left;
  format.vAlign = engine::VAlign::Center;
  engine::Engine& e = view.context().engine();
  // The caption area in the button's own (unscaled) units, right of the icon.
  const double w = button->width() / view.drawScale();
  const double h = button->height() / view.drawScale();
  if (engine::TextField* label = button->setText(e.text(), e.graphics(), caption, format)) {
    // A button 200 units wide leaves 200 - 42 - 6 = 152 for the caption.
    label->setSize(w - CAPTION_LEFT - CAPTION_RIGHT, h);
    label->setPosition(CAPTION_LEFT, 0);
    label->setAutoScale(true);
    label->setWordWrap(false);
    // The label is laid out in unscaled units, so the draw scale goes into its pixel scale.
    label->setPixelScale(e.contentScale() * view.drawScale());
    label->setTouchable(false);
  }
  button->setPosition(x, y);
  return add(std::move(button));
}

void GameMenuDealStrip::show(std::optional<std::uint32_t> dealNumber, bool canRedo) {
  // The test is for presence, not for zero: deal 0 would be shown as a number too.
  _dealText->setText(dealNumber ? fillToken(_dealTemplate, "#NUMBER#", std::to_string(*dealNumber)) : "");
  // Alpha alone blocks nothing. A dimmed button still reports presses, and the mediator's handlers
  // check the game state again.
  _btnRestart->setAlpha(dealNumber ? 1 : DIMMED);
  _btnRedo->setAlpha(canRedo ? 1 : DIMMED);
}

void GameMenuDealStrip::setButtonsTouchable(bool on) {
  _btnRestart->setTouchable(on);
  _btnRedo->setTouchable(on);
}

}  // namespace spider::table
