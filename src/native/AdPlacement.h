// SPDX-License-Identifier: MIT
// Navigation's view of the ad placement: it tells it when the banner and the views shown
// beside it may show. The ad subsystem's AdMobController implements it (navigation lies
// below the ads, so it sees only this).
#pragma once

#include <string>

namespace spider::native {

class AdPlacement {
 public:
  virtual ~AdPlacement() = default;
  // Allows or forbids the views that show only beside a live banner.
  virtual void setRemoveViewsVisibility(bool visible) = 0;
  // Enables or disables the banner.
  virtual void setAdVisibility(bool visible) = 0;
};

// A placement that keeps and logs what it was told and shows nothing: for tests and
// tools that run navigation or the screens without the ad subsystem.
class LoggingAdPlacement : public AdPlacement {
 public:
  void setRemoveViewsVisibility(bool visible) override;
  void setAdVisibility(bool visible) override;
  bool removeViewsVisible() const { return _removeViews; }
  bool adVisible() const { return _ad; }
  // "views:0 ad:1 views:1 ..." in call order, for tests.
  const std::string& history() const { return _history; }

 private:
  bool _removeViews = false;
  bool _ad = false;
  std::string _history;
};

}  // namespace spider::native
