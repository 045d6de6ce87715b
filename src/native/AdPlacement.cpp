// SPDX-License-Identifier: MIT
// The logging ad placement.
#include "native/AdPlacement.h"

#include "base/Trace.h"

namespace spider::native {

// Keeps the latest value of each setting in a flag and the order of calls in a space-separated
// history, and traces each change. The two settings are independent: changing one leaves the
// other's flag alone.
void LoggingAdPlacement::setRemoveViewsVisibility(bool visible) {
  _removeViews = visible;
  _history += std::string(_history.empty() ? "" : " ") + "views:" + (visible ? "1" : "0");
  trace(std::string("ad placement: views beside the banner ") + (visible ? "allowed" : "hidden"));
}

void LoggingAdPlacement::setAdVisibility(bool visible) {
  _ad = visible;
  _history += std::string(_history.empty() ? "" : " ") + "ad:" + (visible ? "1" : "0");
  trace(std::string("ad placement: banner ") + (visible ? "enabled (no ad to show here)" : "disabled"));
}

}  // namespace spider::native
