// SPDX-License-Identifier: MIT
// Where the desktop ad stand-in draws its house ads: over the app, as a device draws its
// ad views over a running app. The program implements it over its display; without one
// the stand-in has nothing to show and says so (no fill).
#pragma once

#include <functional>
#include <string>

namespace spider::native {

class AdScreen {
 public:
  // A banner or medium rectangle at its place: the ad size ("banner", "iabLeaderboard",
  // "iabMrect", ...), the position ("bottomRight", ...), offsets in pixels and a scale.
  struct Placement {
    int design = 0;  // which house picture, 0 .. designs() - 1
    std::string size;
    std::string position;
    int offsetX = 0, offsetY = 0;
    double scale = 1;
  };

  virtual ~AdScreen() = default;
  // How many house pictures there are to serve; 0 when none could be loaded.
  virtual int designs() const = 0;
  // Shows or moves the view named by key ("banner 0"), or takes it away.
  virtual void place(const std::string& key, const Placement& placement) = 0;
  virtual void remove(const std::string& key) = 0;
  // Covers the app with the full-screen house ad, whole (stretched) or as a 300 x 250 box
  // on a dimmed backdrop, until the player closes it (its close button or the back key);
  // onClosed runs then, once. False when it cannot (one is on screen already).
  virtual bool present(bool stretched, std::function<void()> onClosed) = 0;
  virtual bool presenting() const = 0;
};

}  // namespace spider::native
