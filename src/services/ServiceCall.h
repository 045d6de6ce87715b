// SPDX-License-Identifier: MIT
// One call into an outside service: whatever it throws is traced and swallowed, so a
// failing service never stops the game.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "base/Trace.h"

namespace spider::services {

// Runs call(); false when it threw (traced as "<what> failed: <reason>").
template <class Call>
bool serviceCall(const std::string& what, Call&& call) noexcept {
  try {
    std::forward<Call>(call)();
    return true;
  } catch (const std::exception& e) {
    trace(what + " failed: " + e.what());
  } catch (...) {
    trace(what + " failed");
  }
  return false;
}

// The answer of call(), or the fallback when it threw.
template <class T, class Call>
T serviceValue(const std::string& what, T fallback, Call&& call) noexcept {
  serviceCall(what, [&] { fallback = std::forward<Call>(call)(); });
  return fallback;
}

}  // namespace spider::services
