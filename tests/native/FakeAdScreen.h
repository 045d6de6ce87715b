// SPDX-License-Identifier: MIT
// What a display would show of the ad stand-in's house ads: the placed views by key, and
// one covering ad at a time that the test closes.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "native/AdScreen.h"

namespace spider::native {

class FakeAdScreen : public AdScreen {
 public:
  int designs() const override { return 3; }
  void place(const std::string& key, const Placement& p) override { placed[key] = p; }
  void remove(const std::string& key) override { placed.erase(key); }
  bool present(bool stretched, std::function<void()> onClosed) override {
    if (close) return false;
    close = std::move(onClosed);
    lastStretched = stretched;
    ++presented;
    return true;
  }
  bool presenting() const override { return bool(close); }
  // The player's close button.
  void closeAd() { std::exchange(close, nullptr)(); }

  std::map<std::string, Placement> placed;
  std::function<void()> close;
  bool lastStretched = false;
  int presented = 0;
};

}  // namespace spider::native
