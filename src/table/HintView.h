// SPDX-License-Identifier: MIT
// What a hint shows on the table: the hinted run lit and a glow that travels from it to
// the column it should go to (or pulses on the stock for a deal), and the small
// "winnable from here?" mark in the header. It only draws; HintController decides.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Juggler.h"

namespace spider::engine {
class Engine;
class Quad;
class TextField;
}  // namespace spider::engine
namespace spider::cards {
class CardView;
}

namespace spider::table {

class GameTableView;

class HintView {
 public:
  static constexpr const char* GLOW_NAME = "hintGlow";
  static constexpr const char* MARK_NAME = "winnableMark";
  static constexpr std::uint32_t GLOW_COLOR = 0xFFE066;
  static constexpr double GLOW_ALPHA = 0.45;
  static constexpr double TRAVEL_SECONDS = 0.7;
  static constexpr double PAUSE_SECONDS = 0.25;
  static constexpr int TRAVELS = 2;
  static constexpr double FADE_SECONDS = 0.3;
  static constexpr double LANDING_STEP = 0.35;  // card heights below the target's top card
  static constexpr double MARK_X = 0.745;      // of the stage width
  static constexpr double MARK_WIDTH = 0.16;   // of the stage width
  static constexpr double MARK_FONT = 0.55;    // of the header's font size
  static constexpr std::uint32_t MARK_WINNABLE = 0xA8F0A0;
  static constexpr std::uint32_t MARK_LOST = 0xFFB0A0;
  static constexpr std::uint32_t MARK_UNKNOWN = 0xD8D8D8;

  explicit HintView(engine::Engine& engine) : _engine(engine) {}
  ~HintView();
  HintView(const HintView&) = delete;
  HintView& operator=(const HintView&) = delete;

  // Lights the run (its views bottom first) and sends a glow from it to the column's drop
  // place, twice, then lets it fade.
  void showRun(GameTableView& view, const std::vector<cards::CardView*>& run, std::size_t toColumn);
  // A glow pulsing over the stock.
  void showStock(GameTableView& view);
  // Takes the glow and the lit cards away at once.
  void clear();
  bool isShowing() const { return _glow != nullptr; }

  // The header mark: shown with this text and colour, or taken away with an empty text.
  void setMark(GameTableView& view, const std::string& text, std::uint32_t color);
  const engine::TextField* mark() const { return _mark; }
  // Forgets the view's objects (the view is going away and takes them along).
  void forgetView();

 private:
  engine::Quad* addGlow(GameTableView& view, double x, double y, double w, double h);
  void travel(double fromX, double fromY, double toX, double toY, int left);
  void fadeOut();

  engine::Engine& _engine;
  engine::Quad* _glow = nullptr;
  engine::TextField* _mark = nullptr;
  std::vector<cards::CardView*> _lit;
};

}  // namespace spider::table
