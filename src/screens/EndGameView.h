// SPDX-License-Identifier: MIT
// The won-game screen: score, time and moves on the score panel, the deal's number under
// it, with play again, share and home.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Button.h"
#include "engine/TextField.h"
#include "shell/BaseView.h"

namespace spider::screens {

class EndGameView : public shell::BaseView {
 public:
  static constexpr engine::Color TEXT_COLOR = 0x222222;
  static constexpr double YOU_WIN_Y = 0.08;    // of the panel height
  static constexpr double POINTS_Y = 0.26, POINTS_LABEL_Y = 0.4, TIME_Y = 0.515;
  static constexpr double HINTS_Y = 0.6;  // the hints line, under time and moves
  static constexpr double BUTTON_GAP = 0.006;  // between share and home, of the stage width
  static constexpr double BUTTONS_BOTTOM = 0.99;
  static constexpr double PLAY_AGAIN_LIFT = 0.005;
  // The panel keeps off the top edge and off the buttons (of the stage height); a stage
  // too short for it at full size gets it smaller.
  static constexpr double PANEL_TOP = 0.025, PANEL_GAP = 0.02;
  // The stopwatch sits left of the time, this many of its widths apart, on the time's line.
  static constexpr double CLOCK_GAP = 0.25;
  static constexpr double DEAL_GAP = 0.015, DEAL_W = 0.6, DEAL_H = 0.06;  // of the stage

  // pointsLabel is the text of `points`.
  EndGameView(shell::ViewContext& context, const std::string& pointsLabel);

  // points = the score, time = seconds + " s", moves = the count + " " + movesWord.
  void setResult(std::int32_t score, std::uint32_t seconds, std::uint32_t moves, const std::string& movesWord);
  // Shown and enabled only where the device can share.
  void setShareAvailable(bool available);
  // The line under the score panel naming the deal ("Deal 2026"); empty for none.
  void showDeal(const std::string& text);
  engine::TextField* dealText() const { return _deal; }

  engine::Image* scorePanel() const { return _panel; }
  engine::TextField* pointsTextView() const { return _points; }
  engine::TextField* timeTextView() const { return _time; }
  engine::TextField* movesTextView() const { return _moves; }
  engine::TextField* hintsTextView() const { return _hints; }
  // The line that says how many hints the game used.
  void setHintsText(const std::string& text);
  engine::Button* btnShare() const { return _btnShare; }
  engine::Button* btnHome() const { return _btnHome; }
  engine::Button* btnNewGame() const { return _btnNewGame; }

 private:
  engine::Button* labelledButton(const std::string& background, const std::string& label);
  void placeClock();

  engine::Image* _panel;
  engine::Image* _clock;
  engine::TextField* _points;
  engine::TextField* _time;
  engine::TextField* _moves;
  engine::TextField* _hints;
  engine::Button* _btnShare;
  engine::Button* _btnHome;
  engine::Button* _btnNewGame;
  engine::TextField* _deal = nullptr;
};

}  // namespace spider::screens
