// SPDX-License-Identifier: MIT
// The play screen's banner corner.
#include "table/TableBannerPlacement.h"

#include "engine/Quad.h"
#include "native/AdPlacement.h"
#include "table/GameTableView.h"

namespace spider::table {

void TableBannerPlacement::reserveCorner(GameTableView& view) const {
  LayoutSize size = TableLayout::phoneBannerSize(_s.dotsPerInch);
  if (_s.isTablet && _s.adSize) size = _s.adSize();
  view.createBannerOverlay(size);
  if (_s.ads) _s.ads->setRemoveViewsVisibility(true);
  if (_s.defineRemoveViews) _s.defineRemoveViews(view.overlay());
  // Tablets always make room; a phone too when its stock would lie under the banner.
  if (_s.isTablet || view.stockOverlapsOverlay()) view.adjustOverlayPosition();
  if (_s.setAdPosition) _s.setAdPosition(0, 0, BANNER_POSITION);
}

}  // namespace spider::table
