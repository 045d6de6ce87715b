// SPDX-License-Identifier: MIT
#include "engine/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace spider::engine {

// Builds the rectangle, matrix and colour arithmetic as pure functions of their operands, with no
// shared state. Rectangles are combined by comparing edges and then turned back into position and
// size, so a union keeps the outermost edge on each side.
Rect Rect::united(const Rect& o) const {
  const double l = std::min(x, o.x);
  const double t = std::min(y, o.y);
  const double r = std::max(right(), o.right());
  const double b = std::max(bottom(), o.bottom());
  return {l, t, r - l, b - t};
}

std::string Rect::toString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.1f,%.1f %.1fx%.1f", x, y, width, height);
  return buf;
}

Matrix Matrix::rotation(double r) {
  const double c = std::cos(r);
  const double s = std::sin(r);
  return {c, s, -s, c, 0, 0};
}

Matrix Matrix::then(const Matrix& o) const {
  return {a * o.a + b * o.c,        a * o.b + b * o.d,        c * o.a + d * o.c,
          c * o.b + d * o.d,        tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

// A zero determinant would divide by zero, so that case only negates the translation.
Matrix Matrix::inverted() const {
  const double det = a * d - b * c;
  if (det == 0) return {1, 0, 0, 1, -tx, -ty};
  const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// Takes the extremes of the four mapped corners. A quarter turn (a=0, b=1, c=-1, d=0) maps
// {0,0,10,20} to {-20,0,20,10}.
Rect Matrix::applyToRect(const Rect& r) const {
  const Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                      apply({r.right(), r.bottom()})};
  double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
  for (const Point& q : p) {
    l = std::min(l, q.x);
    t = std::min(t, q.y);
    rr = std::max(rr, q.x);
    bb = std::max(bb, q.y);
  }
  return {l, t, rr - l, bb - t};
}

Color multiplyColors(Color x, Color y) {
  // Adding 127 rounds to nearest: 200 by 200 gives 40127 / 255 = 157, where plain division gives
  // 156.
  const auto mul = [](unsigned p, unsigned q) { return (p * q + 127) / 255; };
  return (mul(red(x), red(y)) << 16) | (mul(green(x), green(y)) << 8) | mul(blue(x), blue(y));
}

}  // namespace spider::engine
