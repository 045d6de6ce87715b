// SPDX-License-Identifier: MIT
// The in-game full-screen ad's own rhythm in fat-finger mode: a timer of the configured
// interval; when it runs out a draw decides between showing the ad at once and showing
// it at the next touch. The time left survives the background and restarts through
// "fs_remaining" of the saved-time record.
#pragma once

#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/Event.h"

namespace spider::ads {

class AdConfFile;
class IFullscreenAd;
class Logger;

// One-shot timers and the wall clock of the ad controller.
struct AdClock {
  using TimerId = std::uint64_t;
  std::function<double()> nowMs;  // milliseconds since the epoch
  std::function<TimerId(double delayMs, std::function<void()> fire)> startTimer;
  std::function<void(TimerId)> stopTimer;
};

class FatFingerTimer {
 public:
  static constexpr const char* REMAINING_KEY = "fs_remaining";

  struct Services {
    AdClock clock;
    std::function<double()> random;  // uniform in [0, 1)
    Logger* logger = nullptr;
    AdConfFile* file = nullptr;
    nlohmann::json* record = nullptr;  // the controller's saved-time record
    engine::EventDispatcher* application = nullptr;
  };

  // Starts with the saved time left, when above 0, else the whole interval.
  FatFingerTimer(Services services, IFullscreenAd& ad, double intervalMs, std::int32_t probability);
  ~FatFingerTimer();
  FatFingerTimer(const FatFingerTimer&) = delete;
  FatFingerTimer& operator=(const FatFingerTimer&) = delete;

  // The interval ran out and the draw said: at the next touch.
  bool intervalRanOut() const { return _ranOut; }
  bool fullscreenOnScreen() const { return _onScreen; }
  bool running() const { return _timer != 0; }
  double remainingMs() const { return _remaining; }

  void onDeactivate();
  void onActivate();

 private:
  void startTimer(double delayMs);
  void onTimer();
  void onDismiss();
  void log(const std::string& message) const;

  Services _s;
  IFullscreenAd& _ad;
  double _interval;
  std::int32_t _probability;
  AdClock::TimerId _timer = 0;
  double _startedAt = 0;
  double _remaining = 0;
  bool _ranOut = false;
  bool _onScreen = false;
  bool _deactivated = false;
};

}  // namespace spider::ads
