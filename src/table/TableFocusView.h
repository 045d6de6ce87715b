// SPDX-License-Identifier: MIT
// The drawn keyboard focus: a bright frame with a dark edge on both sides, so it reads on
// the felt of every table colour, over white cards and over the card backs alike.
#pragma once

#include <array>

#include "engine/Container.h"
#include "engine/Geometry.h"

namespace spider::engine {
class Quad;
}

namespace spider::table {

class TableFocusView : public engine::Sprite {
 public:
  // Blue, apart from the yellow of a picked-up run.
  static constexpr engine::Color FRAME_COLOR = 0x38C8FF;
  static constexpr engine::Color EDGE_COLOR = 0x1A1A1A;
  static constexpr double FRAME_WIDTH = 4;  // stage units at draw scale 1
  static constexpr double EDGE_WIDTH = 1.5;
  static constexpr double EDGE_ALPHA = 0.7;

  explicit TableFocusView(double drawScale);

  // The frame around a rectangle of its parent's coordinates, drawn just outside it.
  void frame(const engine::Rect& around);
  // Its whole width outside the framed rectangle.
  double thickness() const { return (FRAME_WIDTH + 2 * EDGE_WIDTH) * _scale; }
  const engine::Rect& framed() const { return _framed; }

 private:
  // Four bars around a rectangle, `width` thick, on its outside.
  static void ring(std::array<engine::Quad*, 4>& bars, const engine::Rect& r, double width);

  double _scale;
  std::array<engine::Quad*, 4> _outer{}, _frame{}, _inner{};
  engine::Rect _framed;
};

}  // namespace spider::table
