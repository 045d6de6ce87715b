// SPDX-License-Identifier: MIT
#include "engine/Easing.h"

#include <cmath>
#include <cstring>

namespace spider::engine {
namespace {
constexpr double PI = 3.14159265358979323846;
constexpr double BACK = 1.70158;

// easeIn, inBack and inElastic start slowly; each out-curve is its in-curve turned half a circle,
// 1 - in(1 - t), written out by hand in easeOut.
double easeIn(double t) { return t * t; }
double easeOut(double t) { return 1 - (1 - t) * (1 - t); }
// Dips below 0 until t = BACK / (BACK + 1), about 0.63, then climbs to 1: t = 0.4 gives about
// -0.099. Callers must accept values outside 0..1; outBack mirrors this and overshoots 1.
double inBack(double t) { return t * t * ((BACK + 1) * t - BACK); }
double outBack(double t) { return 1 - inBack(1 - t); }
double inElastic(double t) {
  // The formula gives about -0.0005 at t = 0, so the ends are pinned. combined() relies on this at
  // t = 0.5, where outElastic(0) asks for inElastic(1).
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  // A shift of a quarter period puts the sine at -1 when u = 0, so the curve lands on 1.
  const double p = 0.3, s = p / 4;
  const double u = t - 1;
  return -std::pow(2.0, 10 * u) * std::sin((u - s) * (2 * PI) / p);
}
double outElastic(double t) { return 1 - inElastic(1 - t); }
double outBounce(double t) {
  // s is p squared, so the first arc reaches exactly 1 at t = 1 / p. The later arcs are the same
  // parabola, recentred and raised so that they meet at 1: t = 0.5 falls in the second and gives
  // 0.0156 + 0.75 = 0.7656.
  const double s = 7.5625, p = 2.75;
  if (t < 1 / p) return s * t * t;
  if (t < 2 / p) {
    t -= 1.5 / p;
    return s * t * t + 0.75;
  }
  if (t < 2.5 / p) {
    t -= 2.25 / p;
    return s * t * t + 0.9375;
  }
  t -= 2.625 / p;
  return s * t * t + 0.984375;
}
double inBounce(double t) { return 1 - outBounce(1 - t); }

// Joins an in-curve for the first half and an out-curve for the second.
template <class In, class Out>
double combined(double t, In in, Out out) {
  // With easeIn and easeOut, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 0.5 * 0.75 + 0.5
  // = 0.875.
  return t < 0.5 ? 0.5 * in(t * 2) : 0.5 * out(t * 2 - 1) + 0.5;
}

struct Named {
  Transition t;
  const char* name;
};
// Serves both lookups below. A new Transition needs a row here and a case in ease(); without them
// it is named "linear" and moves linearly.
constexpr Named NAMES[] = {
    {Transition::Linear, "linear"},           {Transition::EaseIn, "easeIn"},
    {Transition::EaseOut, "easeOut"},         {Transition::EaseInOut, "easeInOut"},
    {Transition::EaseOutIn, "easeOutIn"},     {Transition::EaseInBack, "easeInBack"},
    {Transition::EaseOutBack, "easeOutBack"}, {Transition::EaseInOutBack, "easeInOutBack"},
    {Transition::EaseInElastic, "easeInElastic"}, {Transition::EaseOutElastic, "easeOutElastic"},
    {Transition::EaseInOutElastic, "easeInOutElastic"}, {Transition::EaseInBounce, "easeInBounce"},
    {Transition::EaseOutBounce, "easeOutBounce"},
};
}  // namespace

double ease(Transition tr, double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (tr) {
    case Transition::Linear: return t;
    case Transition::EaseIn: return easeIn(t);
    case Transition::EaseOut: return easeOut(t);
    case Transition::EaseInOut: return combined(t, easeIn, easeOut);
    case Transition::EaseOutIn: return combined(t, easeOut, easeIn);
    case Transition::EaseInBack: return inBack(t);
    case Transition::EaseOutBack: return outBack(t);
    case Transition::EaseInOutBack: return combined(t, inBack, outBack);
    case Transition::EaseInElastic: return inElastic(t);
    case Transition::EaseOutElastic: return outElastic(t);
    case Transition::EaseInOutElastic: return combined(t, inElastic, outElastic);
    case Transition::EaseInBounce: return inBounce(t);
    case Transition::EaseOutBounce: return outBounce(t);
  }
  return t;
}

const char* transitionName(Transition t) {
  for (const Named& n : NAMES)
    if (n.t == t) return n.name;
  return "linear";
}

// The match is exact, case included; an unknown name gives nullopt, so the caller picks the
// fallback.
std::optional<Transition> transitionByName(const std::string& name) {
  for (const Named& n : NAMES)
    if (name == n.name) return n.t;
  return std::nullopt;
}

}  // namespace spider::engine
