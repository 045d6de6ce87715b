// SPDX-License-Identifier: MIT
// Desktop stand-in for the native ad service: keeps the objects the app creates, numbers
// them per kind from 0 in creation order, and reports what a device service reports when
// no ad network can be reached: no fill.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "native/AdService.h"
#include "native/Post.h"

namespace spider::native {

class DesktopAdService : public AdService {
 public:
  enum class Kind { Banner, Interstitial, Fullscreen, MediumRect };

  struct AdObject {
    Kind kind = Kind::Banner;
    std::vector<std::string> adUnits;
    bool enabled = false;
    bool destroyed = false;
    std::string size;      // banners
    std::string position;  // banners and medium rectangles
    int offsetX = 0, offsetY = 0;
    double scale = 1;
    bool timeBased = false;  // full-screen kinds
    int threshold = 0;       // events to count, or interval in ms
    int events = 0;
    double lastShownMs = -1;
    bool paused = false;
  };

  // nowMs gives the main clock in milliseconds (for time-based full-screen ads).
  DesktopAdService(Post post, std::function<double()> nowMs);

  bool open() override;
  bool isOpen() const override { return _open; }
  std::optional<int> call(const std::string& name, const std::vector<AdArg>& args) override;
  void setStatusListener(StatusListener listener) override { _listener = std::move(listener); }

  // Test switch: answer as if every request were filled (nothing is drawn; present is
  // followed by dismiss on the next turn). Off by default.
  void setSimulatedFill(bool fill) { _simulatedFill = fill; }
  // Delivers a status as the device would (later, on the main thread).
  void emitStatus(const std::string& code, const std::string& level);

  const std::vector<AdObject>& objects(Kind kind) const;
  bool paused() const { return _paused; }
  bool uiLocked() const { return _uiLocked; }
  bool logEnabled() const { return _logEnabled; }

 private:
  std::optional<int> create(Kind kind, const std::vector<AdArg>& args);
  std::optional<int> onObject(Kind kind, const std::string& op, const std::vector<AdArg>& args);
  AdObject* find(Kind kind, const std::vector<AdArg>& args, const std::string& name);
  void requestAd(Kind kind, int id);
  void tryToShow(Kind kind, int id, bool countEvent);

  Post _post;
  std::function<double()> _nowMs;
  StatusListener _listener;
  bool _open = false;
  bool _simulatedFill = false;
  bool _paused = false;
  bool _uiLocked = false;
  bool _logEnabled = false;
  std::map<Kind, std::vector<AdObject>> _objects;
};

const char* adOrigin(DesktopAdService::Kind kind);

}  // namespace spider::native
