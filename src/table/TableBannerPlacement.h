// SPDX-License-Identifier: MIT
// Reserves the play screen's corner for the ad banner: a black overlay of the banner's size
// in the bottom-right corner, the ad layer told of it and of the banner's place, and on a
// tablet (or wherever the stock would lie under it) the foundation area narrowed.
#pragma once

#include <functional>
#include <string>

#include "table/TableLayout.h"

namespace spider::engine {
class DisplayObject;
}
namespace spider::native {
class AdPlacement;
}

namespace spider::table {

class GameTableView;

// What the corner needs from the ad layer and the device. Hooks left empty do nothing.
struct BannerServices {
  native::AdPlacement* ads = nullptr;
  // Tablets ask the ad layer for the banner's size; phones compute it from the density.
  bool isTablet = false;
  double dotsPerInch = 160;
  std::function<LayoutSize()> adSize;
  std::function<void(engine::DisplayObject* overlay)> defineRemoveViews;
  std::function<void(double h, double v, const std::string& position)> setAdPosition;
};

class TableBannerPlacement {
 public:
  static constexpr const char* BANNER_POSITION = "bottomRight";

  explicit TableBannerPlacement(BannerServices services) : _s(std::move(services)) {}

  // Draws the overlay on a freshly built table and tells the ad layer.
  void reserveCorner(GameTableView& view) const;

 private:
  BannerServices _s;
};

}  // namespace spider::table
