// SPDX-License-Identifier: MIT
// Easing curves as pure functions of progress: ease(t) with ease(0) = 0 and ease(1) = 1.
#pragma once

#include <optional>
#include <string>

namespace spider::engine {

enum class Transition {
  Linear,
  EaseIn,  // quadratic
  EaseOut,
  EaseInOut,
  EaseOutIn,
  EaseInBack,
  EaseOutBack,
  EaseInOutBack,
  EaseInElastic,
  EaseOutElastic,
  EaseInOutElastic,
  EaseInBounce,
  EaseOutBounce,
};

double ease(Transition transition, double progress);
const char* transitionName(Transition transition);
std::optional<Transition> transitionByName(const std::string& name);

}  // namespace spider::engine
