// SPDX-License-Identifier: MIT
// The fat-finger timer of the in-game full-screen ad.
#include "ads/FatFingerTimer.h"

#include <cmath>

#include "ads/AdConfFile.h"
#include "ads/Logger.h"
#include "ads/SmartAdEvent.h"
#include "ads/SmartAds.h"

namespace spider::ads {

namespace {
constexpr const char* TAG = "SmartAdController";
std::string ms(double value) { return std::to_string(static_cast<long long>(std::llround(value))); }
}  // namespace

FatFingerTimer::FatFingerTimer(Services services, IFullscreenAd& ad, double intervalMs, std::int32_t probability)
    : _s(std::move(services)), _ad(ad), _interval(intervalMs), _probability(probability) {
  double delay = _interval;
  if (_s.record) {
    auto saved = _s.record->find(REMAINING_KEY);
    if (saved != _s.record->end() && saved->is_number() && saved->get<double>() > 0) delay = saved->get<double>();
  }
  // Logs the delay really used: the saved time left when it is a number above 0, else the whole
  // interval.
  log("Fullscreen banner - fat finger enabled - remaining time for next exhibition: " + ms(delay));
  // Must come before _startedAt is set below, because startTimer() overwrites it with the present
  // time.
  startTimer(delay);
  // Measured from the first start of this interval, as after an activation.
  _startedAt = _s.clock.nowMs() - (_interval - delay);
  AbstractSmartAd& events = _ad.ad();
  events.addEventListener(SmartAdEvent::PRESENT_SCREEN, [this](engine::Event&) { _onScreen = true; }, this);
  events.addEventListener(SmartAdEvent::DISMISS_SCREEN, [this](engine::Event&) { onDismiss(); }, this);
  if (_s.application) {
    _s.application->addEventListener(engine::events::DEACTIVATE, [this](engine::Event&) { onDeactivate(); }, this);
    _s.application->addEventListener(engine::events::ACTIVATE, [this](engine::Event&) { onActivate(); }, this);
  }
}

FatFingerTimer::~FatFingerTimer() {
  if (_timer) _s.clock.stopTimer(_timer);
  // The listeners capture this, so they go with the timer. The ad is held by reference and must
  // still exist here.
  _ad.ad().removeEventListeners(this);
  if (_s.application) _s.application->removeEventListeners(this);
}

void FatFingerTimer::log(const std::string& message) const {
  if (_s.logger) _s.logger->d(TAG, message);
}

void FatFingerTimer::startTimer(double delayMs) {
  if (_timer) _s.clock.stopTimer(_timer);
  _startedAt = _s.clock.nowMs();
  _timer = _s.clock.startTimer(delayMs, [this] { onTimer(); });
}

void FatFingerTimer::onTimer() {
  // The one-shot timer has fired, so its id is dropped: running() turns false and startTimer() has
  // nothing to stop.
  _timer = 0;
  const double v = _s.random() * 100;
  log("Fullscreen random value: " + std::to_string(v));
  // With a probability of 30, a draw of 30 or less waits for the next touch and 30.1 shows the ad
  // at once. Neither branch starts a new timer; the dismissal does.
  if (v <= _probability) {
    log("Fullscreen will show on next event");
    _ranOut = true;
  } else {
    log("Fullscreen will show immediately");
    _ad.show();
  }
}

void FatFingerTimer::onDismiss() {
  _onScreen = false;
  // Cleared because the whole interval starts here: an activation that follows the dismissal must
  // not start it a second time.
  _deactivated = false;
  _ranOut = false;
  startTimer(_interval);
}

void FatFingerTimer::onDeactivate() {
  if (_timer) _s.clock.stopTimer(_timer);
  _timer = 0;
  _deactivated = true;
  // With an interval of 60000 and 20000 gone, 40000 is left. Once the timer has run out this is 0
  // or less, which makes onActivate() start a whole interval.
  _remaining = _onScreen ? 0 : _interval - (_s.clock.nowMs() - _startedAt);
  log("onLostContext - Fullscreen remaining time: " + ms(_remaining) + " (with fat finger)");
  if (_s.record && _s.file) {
    (*_s.record)[REMAINING_KEY] = _remaining;
    _s.file->write(*_s.record);
  }
}

void FatFingerTimer::onActivate() {
  // An activation without a deactivation before it (the first focus of a window) leaves
  // the running timer alone.
  if (_onScreen || !_deactivated) return;
  _deactivated = false;
  if (_remaining > 0) {
    const double remaining = _remaining;
    startTimer(remaining);
    // Backdated so that the next deactivation counts the time already spent. With 40000 of 60000
    // left, the start is set 20000 back; after 10000 more, 30000 is left, not 50000.
    _startedAt = _s.clock.nowMs() - (_interval - remaining);
  } else {
    startTimer(_interval);
  }
  log("Fullscreen - Next exhibition: " + ms(_remaining) + " (with fat finger)");
}

}  // namespace spider::ads
