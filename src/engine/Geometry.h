// SPDX-License-Identifier: MIT
// Points, rectangles, affine matrices and colours of the display list (stage units).
#pragma once

#include <cstdint>
#include <string>

namespace spider::engine {

struct Point {
  double x = 0;
  double y = 0;
};

struct Size {
  double width = 0;
  double height = 0;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool isEmpty() const { return width <= 0 || height <= 0; }
  // Edges count as inside (a tap on a border belongs to the rectangle).
  bool contains(Point p) const { return p.x >= x && p.y >= y && p.x <= right() && p.y <= bottom(); }
  // Smallest rectangle holding both; an empty operand still contributes its position.
  Rect united(const Rect& other) const;
  std::string toString() const;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Matrix rotation(double radians);

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this, then other (other * this in column-vector notation).
  Matrix then(const Matrix& other) const;
  Matrix inverted() const;
  // Bounding box of a rectangle after this transform.
  Rect applyToRect(const Rect& r) const;
  bool isAxisAligned() const { return b == 0 && c == 0; }
};

// 0xRRGGBB colours as the screens name them; alpha is separate (0..1).
using Color = std::uint32_t;
constexpr Color WHITE = 0xFFFFFF;
constexpr Color BLACK = 0x000000;

inline std::uint8_t red(Color c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }
inline std::uint8_t green(Color c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
inline std::uint8_t blue(Color c) { return static_cast<std::uint8_t>(c & 0xFF); }
// Channel-wise product, used for tints (white leaves a colour unchanged).
Color multiplyColors(Color a, Color b);

}  // namespace spider::engine
