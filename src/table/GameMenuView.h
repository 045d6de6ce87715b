// SPDX-License-Identifier: MIT
// The in-game menu: a menu button at the top right that drops a bar of six buttons (new
// game, undo, hint, home, help, options) from the top edge, with a row of restart, redo
// and the deal number under it, over a catcher of outside taps.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Juggler.h"
#include "shell/BaseView.h"

namespace spider::engine {
class Button;
class Quad;
}  // namespace spider::engine

namespace spider::table {

class GameMenuDealStrip;

class GameMenuView : public shell::BaseView {
 public:
  static constexpr double SLIDE_TIME = 0.3;
  static constexpr double OPEN_BUTTON_RIGHT = 0.98;  // of the stage width
  static constexpr double OPEN_BUTTON_DOWN_SCALE = 0.95;
  static constexpr double BAR_BUTTON_DOWN_SCALE = 0.98;
  static constexpr double CLOSED_Y = -1.1;  // bar heights
  static constexpr double OPEN_Y = 0.54;    // bar heights
  static constexpr double BUTTON_OVERLAP = 0.99;
  static constexpr double BUTTON_TOP = 0.01;  // of the bar background's height
  // The art's icons sit above this share of the button's height.
  static constexpr double CAPTION_TOP = 0.55;
  // Inside the button's drawn tile, so that a long caption shrinks instead of running into
  // its neighbour's; tall enough for two lines.
  static constexpr double CAPTION_WIDTH = 0.88;
  static constexpr double CAPTION_HEIGHT = 0.36;
  static constexpr double CAPTION_SIZE = 18;
  static constexpr double UNDO_DIMMED = 0.4;

  // text looks up a caption by its key (the en captions when empty).
  GameMenuView(shell::ViewContext& context, std::function<std::string(const std::string&)> text = nullptr);
  ~GameMenuView() override;

  // Places the menu button, the bar and the tap catcher for the stage's current size;
  // after the draw scale changed, builds them again (true: the buttons are new ones).
  bool relayout();

  void open();
  void close();
  bool isOpened() const { return _isOpened; }

  engine::Quad* clickableBkg() const { return _clickableBkg; }
  engine::Button* btnOpenMenu() const { return _btnOpenMenu; }
  engine::Button* btnNewGame() const { return _btnNewGame; }
  engine::Button* btnUndo() const { return _btnUndo; }
  engine::Button* btnHint() const { return _btnHint; }
  engine::Button* btnHome() const { return _btnHome; }
  engine::Button* btnHelp() const { return _btnHelp; }
  engine::Button* btnPreferences() const { return _btnPreferences; }
  // Restart, redo and the deal number, under the bar.
  GameMenuDealStrip* dealStrip() const { return _dealStrip; }
  engine::Sprite* bar() const { return _bar; }
  double openY() const { return _openY; }
  double closedY() const { return _closedY; }

 private:
  void build();
  engine::Button* addBarButton(const std::string& name, const std::string& image, const std::string& key,
                               const std::string& english);
  // Gives each caption of more than one word two lines where that draws it bigger, then
  // draws all of them at the size of the smallest, so the bar reads as one row.
  void fitCaptions();
  void slideTo(double y);
  void setButtonsTouchable(bool on);
  // Left to right.
  std::vector<engine::Button*> barButtons() const;

  std::function<std::string(const std::string&)> _text;
  engine::Quad* _clickableBkg = nullptr;
  engine::Button* _btnOpenMenu = nullptr;
  engine::Sprite* _bar = nullptr;
  engine::Image* _barBackground = nullptr;
  engine::Button* _btnNewGame = nullptr;
  engine::Button* _btnUndo = nullptr;
  engine::Button* _btnHint = nullptr;
  engine::Button* _btnHome = nullptr;
  engine::Button* _btnHelp = nullptr;
  engine::Button* _btnPreferences = nullptr;
  GameMenuDealStrip* _dealStrip = nullptr;
  double _openY = 0;
  double _closedY = 0;
  bool _isOpened = false;
  double _builtScale = 0;
};

}  // namespace spider::table
