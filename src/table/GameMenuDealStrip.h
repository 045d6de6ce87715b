// SPDX-License-Identifier: MIT
// The in-game menu's second row, hanging under the bar: restart this deal (under new
// game), redo (under undo) and the number of the deal being played.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Container.h"

namespace spider::engine {
class Button;
class Image;
class TextField;
}  // namespace spider::engine
namespace spider::shell {
class BaseView;
}

namespace spider::table {

class GameMenuDealStrip : public engine::Sprite {
 public:
  static constexpr double GAP = 0.05;             // bar heights between the bar and the row
  static constexpr double CAPTION_LEFT = 42;      // button units: the caption starts right of the icon
  static constexpr double CAPTION_RIGHT = 6;      // button units left free at the right
  static constexpr double CAPTION_SIZE = 16;
  static constexpr double DEAL_TEXT_SIZE = 18;
  static constexpr double DEAL_TEXT_MARGIN = 0.03;  // of the row's width
  static constexpr double DIMMED = 0.4;

  // The row under barBackground, its two buttons right under newGame and undo (all in
  // the bar's coordinates). text looks up a caption by its key (English when empty).
  GameMenuDealStrip(shell::BaseView& view, const std::function<std::string(const std::string&)>& text,
                    const engine::DisplayObject& barBackground, const engine::DisplayObject& newGame,
                    const engine::DisplayObject& undo);

  engine::Button* btnRestart() const { return _btnRestart; }
  engine::Button* btnRedo() const { return _btnRedo; }
  engine::TextField* dealText() const { return _dealText; }

  // The deal's number ("DEAL 123"; nothing for a game without one, which cannot be
  // restarted) and whether a redo waits; what cannot be pressed is dimmed.
  void show(std::optional<std::uint32_t> dealNumber, bool canRedo);
  void setButtonsTouchable(bool on);

 private:
  engine::Button* addButton(shell::BaseView& view, const std::string& name, const std::string& image,
                            const std::string& caption, double x, double y);

  engine::Image* _background = nullptr;
  engine::Button* _btnRestart = nullptr;
  engine::Button* _btnRedo = nullptr;
  engine::TextField* _dealText = nullptr;
  std::string _dealTemplate;
};

}  // namespace spider::table
