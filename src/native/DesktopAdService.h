// SPDX-License-Identifier: MIT
// Desktop stand-in for the native ad service: keeps the objects the app creates, numbers
// them per kind from 0 in creation order, honours every call, counts events and time for
// "registerEventAndTryToShow", and reports statuses in the "origin_status" /
// "id_viewIndex[_error]" form. Ad units "house/NAME" are served from the game's own art
// on the AdScreen; any other ad unit gets no fill (there is no ad network here).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "native/AdScreen.h"
#include "native/AdService.h"
#include "native/Post.h"

namespace spider::native {

class DesktopAdService : public AdService {
 public:
  static constexpr const char* HOUSE_PREFIX = "house/";
  enum class Kind { Banner, Interstitial, Fullscreen, MediumRect };

  struct AdObject {
    Kind kind = Kind::Banner;
    std::vector<std::string> adUnits;
    std::size_t rotation = 0;  // the next ad unit tried
    bool enabled = false;
    bool destroyed = false;
    bool received = false;  // holds an ad (banners and medium rectangles)
    int design = 0;         // the house picture it holds
    std::string size;       // banners
    std::string position;   // banners and medium rectangles
    int offsetX = 0, offsetY = 0;
    double scale = 1;
    int refreshMs = 0;       // banners: 0 = never on its own
    bool timeBased = false;  // full-screen kinds
    int threshold = 0;       // events to count, or interval in ms
    int events = 0;
    double lastShownMs = 0;  // creation, then the last show
    bool stretched = true;
    bool paused = false;
    int shown = 0;
    int refreshToken = 0;  // the refresh scheduled last
  };

  // post: a status is delivered after the call that caused it, on the main thread (also
  // while the app is stopped: a covering ad closes then). nowMs: the main clock.
  DesktopAdService(Post post, std::function<double()> nowMs);
  ~DesktopAdService() override;

  bool open() override;
  bool isOpen() const override { return _open; }
  std::optional<int> call(const std::string& name, const std::vector<AdArg>& args) override;
  void setStatusListener(StatusListener listener) override { _listener = std::move(listener); }

  // Where house ads are drawn; none (the default) means nothing can be shown.
  void setScreen(AdScreen* screen) { _screen = screen; }
  // Runs a task after that many milliseconds (banner refresh); none: no refresh.
  void setScheduler(std::function<void(double ms, Task task)> later) { _later = std::move(later); }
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
  // The next house ad unit's picture, rotating through the ad units; -1 when none.
  int nextDesign(AdObject& object);
  void requestAd(Kind kind, int id);
  void scheduleRefresh(int id);
  void redraw(Kind kind, int id);
  void preload(Kind kind, int id);
  void tryToShow(Kind kind, int id, bool countEvent);

  Post _post;
  std::function<double()> _nowMs;
  std::function<void(double, Task)> _later;
  StatusListener _listener;
  AdScreen* _screen = nullptr;
  bool _open = false;
  bool _paused = false;
  bool _uiLocked = false;
  bool _logEnabled = false;
  std::map<Kind, std::vector<AdObject>> _objects;
  std::shared_ptr<int> _life = std::make_shared<int>(0);  // posted work checks it
};

const char* adOrigin(DesktopAdService::Kind kind);

}  // namespace spider::native
