// SPDX-License-Identifier: MIT
// The in-game menu's view: the menu button, the sliding bar and its five captions.
#include "table/GameMenuView.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Quad.h"
#include "engine/TextField.h"
#include "engine/Tween.h"
#include "table/GameMenuDealStrip.h"

namespace spider::table {

// Builds the menu's display tree in build() and slides the bar between a hidden and a shown
// height. open() and close() switch _isOpened and the buttons at once, while the bar is still
// moving. relayout() either shifts the existing parts or, at a new draw scale, replaces them all,
// after which child pointers fetched earlier must not be used. The tap catcher is left to the
// caller, except that a rebuild of an open bar switches it on again.
GameMenuView::GameMenuView(shell::ViewContext& context, std::function<std::string(const std::string&)> text)
    : shell::BaseView(context), _text(std::move(text)) {
  setName("GameMenuView");
  build();
}

void GameMenuView::build() {
  _builtScale = drawScale();
  const double W = stageWidth();
  const double H = stageHeight();

  // Added first, so that the bar and the menu button lie above it. It is invisible and takes no
  // touches until the bar is open.
  auto catcher = std::make_unique<engine::Quad>(W, H, 0x000000);
  catcher->setAlpha(0);
  catcher->setTouchable(false);
  catcher->setName("clickableBkg");
  _clickableBkg = add(std::move(catcher));

  auto bar = std::make_unique<engine::Sprite>();
  bar->setName("bar");
  _bar = add(std::move(bar));
  _barBackground = _bar->add(gameImage("game_menu_bkg"));
  _barBackground->setTouchable(false);
  _btnNewGame = addBarButton("btnNewGame", "game_menu_btn_newGame", "game_menu_new_game", "NEW GAME");
  _btnUndo = addBarButton("btnUndo", "game_menu_btn_undo", "game_menu_undo", "UNDO");
  _btnHint = addBarButton("btnHint", "game_menu_btn_hint", "game_menu_hint", "HINT");
  _btnHome = addBarButton("btnHome", "game_menu_btn_home", "game_menu_home", "HOME");
  _btnHelp = addBarButton("btnHelp", "game_menu_btn_help", "game_menu_help", "HELP");
  _btnPreferences = addBarButton("btnPreferences", "game_menu_btn_config", "game_menu_preferences", "OPTIONS");
  // Needs all six buttons, because they share one font size.
  fitCaptions();

  // Side margin, then each button 0.99 of the previous one's width further (they overlap
  // by 1 %), the last one a full width further.
  const double bgW = _barBackground->width();
  const double bgH = _barBackground->height();
  const std::vector<engine::Button*> buttons = barButtons();
  const double bw = _btnNewGame->width();
  const auto count = static_cast<double>(buttons.size());
  double x = _barBackground->x() + (bgW - count * bw) * 0.5;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->setPosition(x, _barBackground->y() + BUTTON_TOP * bgH);
    // With a background 700 wide at x 0 and six buttons of 100, the first starts at 50 and the
    // others at 149, 248, 347, 446 and 546. The margin was worked out from full widths, so the
    // right side keeps 54 instead of 50.
    x += (i + 2 < buttons.size() ? BUTTON_OVERLAP : 1.0) * buttons[i]->width();
  }
  // The row copies the x of new game and undo, so it can only be made after the loop has placed
  // them.
  _dealStrip = _bar->add(std::make_unique<GameMenuDealStrip>(*this, _text, *_barBackground, *_btnNewGame, *_btnUndo));
  const double barH = bgH;
  _bar->setX((W - bgW) * 0.5);
  // Hidden whole, the row under the bar too.
  _closedY = CLOSED_Y * _bar->height();
  _openY = OPEN_Y * barH;
  _bar->setY(_closedY);
  setButtonsTouchable(false);

  auto open = simpleButton("game_menu_btn");
  open->setScaleWhenDown(OPEN_BUTTON_DOWN_SCALE);
  open->setName("btnOpenMenu");
  // On a stage 1000 wide, a button of 80 lands at x 900, its right edge at 980.
  open->setPosition(OPEN_BUTTON_RIGHT * W - open->width(), 0);
  _btnOpenMenu = add(std::move(open));
  (void)H;
}

bool GameMenuView::relayout() {
  context().viewConstructed();
  if (drawScale() != _builtScale) {
    // A new draw scale: built again at it, open or closed as before.
    context().engine().juggler().removeTweens(_bar);
    // The bar's tween had to go before this, as it refers to the bar being removed.
    removeChildren();
    _dealStrip = nullptr;
    build();
    // build() leaves the bar hidden with its buttons off, while _isOpened keeps its value. An open
    // bar is put straight at its place, without a slide.
    if (_isOpened) {
      setButtonsTouchable(true);
      _bar->setY(_openY);
      _clickableBkg->setTouchable(true);
    }
    return true;
  }
  const double W = stageWidth();
  _clickableBkg->setSize(W, stageHeight());
  _btnOpenMenu->setX(OPEN_BUTTON_RIGHT * W - _btnOpenMenu->width());
  // Only x changes here, so a slide that is running in y goes on undisturbed.
  _bar->setX((W - _barBackground->width()) * 0.5);
  return false;
}

// The juggler belongs to the engine and outlives this view; a tween left in it would go on moving
// a destroyed bar.
GameMenuView::~GameMenuView() { context().engine().juggler().removeTweens(_bar); }

engine::Button* GameMenuView::addBarButton(const std::string& name, const std::string& image, const std::string& key,
                                           const std::string& english) {
  auto button = simpleButton(image);
  button->setScaleWhenDown(BAR_BUTTON_DOWN_SCALE);
  button->setName(name);
  std::string caption = _text ? _text(key) : english;
  if (caption.empty()) caption = english;
  engine::TextFormat format;
  format.font = "Arial";
  format.size = CAPTION_SIZE;
  format.color = 0xFFFFFF;
  format.hAlign = engine::HAlign::Center;
  format.vAlign = engine::VAlign::Center;
  engine::Engine& e = context().engine();
  // The caption area in the button's own (unscaled) units.
  const double w = button->width() / drawScale();
  const double h = button->height() / drawScale();
  if (engine::TextField* label = button->setText(e.text(), e.graphics(), caption, format)) {
    label->setSize(CAPTION_WIDTH * w, CAPTION_HEIGHT * h);
    // On a button of 100 by 80 units the caption is 88 by 28.8, placed at x 6 and y 44.
    label->setPosition((1 - CAPTION_WIDTH) * 0.5 * w, CAPTION_TOP * h);
    label->setWordWrap(false);
    label->setAutoScale(true);
    label->setPixelScale(e.contentScale() * drawScale());
    label->setTouchable(false);
  }
  return _bar->add(std::move(button));
}

void GameMenuView::fitCaptions() {
  std::vector<engine::TextField*> labels;
  for (engine::Button* b : barButtons())
    if (engine::TextField* label = b->textField()) labels.push_back(label);
  double common = CAPTION_SIZE;
  for (engine::TextField* label : labels) {
    const std::string oneLine = label->text();
    double best = label->usedFontSize();
    std::string bestText = oneLine;
    // Each space in turn becomes the line break; the biggest fit wins, one line on a tie.
    for (std::size_t at = oneLine.find(' '); at != std::string::npos; at = oneLine.find(' ', at + 1)) {
      std::string twoLines = oneLine;
      twoLines[at] = '\n';
      label->setText(twoLines);
      if (label->usedFontSize() > best) {
        best = label->usedFontSize();
        bestText = twoLines;
      }
    }
    label->setText(bestText);
    // Starts from CAPTION_SIZE, which is therefore the upper limit: best sizes of 18, 14 and 16
    // draw all the captions at 14.
    common = std::min(common, best);
  }
  for (engine::TextField* label : labels) label->setFontSize(common);
}

std::vector<engine::Button*> GameMenuView::barButtons() const {
  // build() places the buttons in this order and treats the last entry differently, so a new
  // button must be added here as well.
  return {_btnNewGame, _btnUndo, _btnHint, _btnHome, _btnHelp, _btnPreferences};
}

void GameMenuView::setButtonsTouchable(bool on) {
  for (engine::Button* b : barButtons()) b->setTouchable(on);
  if (_dealStrip) _dealStrip->setButtonsTouchable(on);
}

void GameMenuView::slideTo(double y) {
  engine::Juggler& juggler = context().engine().juggler();
  // Without this, two tweens would pull at the same y. The new one starts from where the bar is,
  // so a press in mid-slide turns it round without a jump.
  juggler.removeTweens(_bar);
  juggler.tween(_bar, SLIDE_TIME, engine::Transition::EaseOut)->animate(engine::Property::Y, y);
}

void GameMenuView::open() {
  if (_isOpened) return;
  _isOpened = true;
  setButtonsTouchable(true);
  slideTo(_openY);
}

void GameMenuView::close() {
  if (!_isOpened) return;
  _isOpened = false;
  // Switched off before the slide, so a bar on its way out takes no presses.
  setButtonsTouchable(false);
  slideTo(_closedY);
}

}  // namespace spider::table
