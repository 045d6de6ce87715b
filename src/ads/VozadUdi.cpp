// SPDX-License-Identifier: MIT
// The facade over the native ad service and the routing of its statuses.
#include "ads/VozadUdi.h"

#include <charconv>

#include "ads/SmartAdEvent.h"
#include "base/Trace.h"
#include "engine/DisplayObject.h"

namespace spider::ads {
namespace {

// Opens the native ad service, creates ads through it and brings its statuses back to the right
// object. The constructor registers the status listener and the pause and resume hooks only when
// the service opens. The create methods ask the service for an identifier and keep the new object
// in the list of its kind, and onStatus() later uses that identifier as the index into the list.
// The facade owns the ad objects, so the pointers it hands out end with it.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find('_', start)) != std::string::npos; start = at + 1)
    pieces.push_back(text.substr(start, at - start));
  // The remainder is added even when empty, so there is at least one piece and callers may read
  // the first unchecked: "a__b" gives "a", "" and "b".
  pieces.push_back(text.substr(start));
  return pieces;
}

// A whole decimal integer, or nothing.
std::optional<std::int32_t> decimal(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // Comparing with end refuses leftovers such as "12x", and a number beyond 32 bits comes back as
  // an error. A minus sign is accepted, so "-1" gives -1.
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

// A status without a translation becomes the event type itself, so listeners can be added under
// the native name.
std::string eventTypeOf(const std::string& status) {
  if (status == "onReceivedAd") return SmartAdEvent::RECEIVED_AD;
  if (status == "onFailedToReceiveAd") return SmartAdEvent::FAILED_TO_RECEIVE_AD;
  if (status == "onPresentScreen") return SmartAdEvent::PRESENT_SCREEN;
  if (status == "onLeaveApplication") return SmartAdEvent::LEAVE_APPLICATION;
  if (status == "onDismissScreen") return SmartAdEvent::DISMISS_SCREEN;
  if (status == "onNoFill") return SmartAdEvent::NO_FILL;
  return status;
}

// An identifier that is not a number is as invalid as one past the end of the list.
template <class T>
void routeTo(const std::vector<std::unique_ptr<T>>& list, const char* kind, const Logger& logger,
             const std::optional<std::int32_t>& id, const std::string& text, SmartAdEvent& event) {
  // The missing identifier is tested first because the cast reads it.
  if (!id || static_cast<std::size_t>(*id) >= list.size()) {
    logger.d(VozadUdi::TAG, std::string("invalid ") + kind + " identifier: " + text);
    return;
  }
  // Holds only while the service numbers each kind from 0 in order of creation and nothing is
  // taken out of the list.
  list[static_cast<std::size_t>(*id)]->dispatchEvent(event);
}

}  // namespace

VozadUdi::VozadUdi(Environment environment) : _env(std::move(environment)) {
  // Decided once here; a service that does not open leaves the facade usable but inert, with
  // call() doing nothing and the create methods returning null.
  _open = _env.service && _env.service->open();
  if (!_open) {
    _logger.df(TAG, "Error - Extension Context is null");
    return;
  }
  _env.service->setStatusListener([this](const std::string& code, const std::string& level) { onStatus(code, level); });
  if (_env.application) {
    // Both hooks are registered under this, which lets the destructor remove them in one call.
    _env.application->addEventListener(engine::events::DEACTIVATE, [this](engine::Event&) {
      if (isSupported()) call("pause", {});
    }, this);
    _env.application->addEventListener(engine::events::ACTIVATE, [this](engine::Event&) {
      if (isSupported()) call("resume", {});
    }, this);
  }
  _logger.setHandle(_env.service);
  _logger.df(TAG, "version " + _env.version);
  if (_env.processorArchitecture != EMULATOR_ARCHITECTURE) setLogEnabled(_env.isDebugger);
}

VozadUdi::~VozadUdi() {
  if (_env.application) _env.application->removeEventListeners(this);
  // The listener captures this, so it is taken off before the facade goes; a service that never
  // opened was not given one.
  if (_open) _env.service->setStatusListener(nullptr);
}

// Stricter than _open alone, which is all that call() asks for: on the emulator architecture no
// ads are created and no pause or resume is sent.
bool VozadUdi::isSupported() const { return _env.processorArchitecture != EMULATOR_ARCHITECTURE && _open; }

void VozadUdi::call(const std::string& name, const std::vector<native::AdArg>& args) {
  // Ad objects rely on this test and send their calls without checking first.
  if (_open) _env.service->call(name, args);
}

std::int32_t VozadUdi::create(const std::string& name, const std::vector<native::AdArg>& args) {
  // Uses the service without a test, so callers must have passed isSupported() first.
  return _env.service->call(name, args).value_or(0);
}

void VozadUdi::setLogEnabled(bool isEnabled) { call("setLogEnabled", {isEnabled}); }
void VozadUdi::setUILocked(bool locked) { call("setUILocked", {locked}); }

SmartBanner* VozadUdi::createBanner(const AdUnits& adUnits, const std::string& bannerSize, std::int32_t refreshMs) {
  if (!isSupported()) return nullptr;
  const std::int32_t id = create("createBanner", {adUnits, bannerSize, refreshMs});
  // The new object starts with its enabled flag true, and this call tells the service the same.
  call("setBannerEnabled", {id, true});
  // Holding the object by unique_ptr keeps its address fixed while the list grows, so earlier
  // returned pointers stay good. The caller does not own the result.
  _banners.push_back(std::make_unique<SmartBanner>(*this, id));
  return _banners.back().get();
}

SmartInterstitial* VozadUdi::createEventBasedInterstitial(const AdUnits& adUnits, std::int32_t events,
                                                          const std::string& identifier) {
  if (!isSupported()) return nullptr;
  // The text "eventCount" says what the number after it means; the time-based variant sends
  // "timeInterval" through the same native call.
  const std::int32_t id = create("createInterstitial", {adUnits, std::string("eventCount"), events, identifier});
  _interstitials.push_back(std::make_unique<SmartInterstitial>(*this, id));
  return _interstitials.back().get();
}

SmartInterstitial* VozadUdi::createTimeBasedInterstitial(const AdUnits& adUnits, std::int32_t intervalMs,
                                                         const std::string& identifier) {
  if (!isSupported()) return nullptr;
  const std::int32_t id = create("createInterstitial", {adUnits, std::string("timeInterval"), intervalMs, identifier});
  _interstitials.push_back(std::make_unique<SmartInterstitial>(*this, id));
  return _interstitials.back().get();
}

SmartFullscreenAd* VozadUdi::createEventBasedFullscreenAd(const AdUnits& adUnits, std::int32_t events, bool stretched,
                                                          const std::string& identifier) {
  if (!isSupported()) return nullptr;
  // Goes by position like the interstitial call, with stretched placed between the number and the
  // identifier.
  const std::int32_t id =
      create("createFullscreenAd", {adUnits, std::string("eventCount"), events, stretched, identifier});
  _fullscreenAds.push_back(std::make_unique<SmartFullscreenAd>(*this, id));
  return _fullscreenAds.back().get();
}

SmartFullscreenAd* VozadUdi::createTimeBasedFullscreenAd(const AdUnits& adUnits, std::int32_t intervalMs,
                                                         bool stretched, const std::string& identifier) {
  if (!isSupported()) return nullptr;
  const std::int32_t id =
      create("createFullscreenAd", {adUnits, std::string("timeInterval"), intervalMs, stretched, identifier});
  _fullscreenAds.push_back(std::make_unique<SmartFullscreenAd>(*this, id));
  return _fullscreenAds.back().get();
}

MediumRectAd* VozadUdi::createMediumRect(const AdUnits& adUnits) {
  if (!isSupported()) return nullptr;
  const std::int32_t id = create("createMediumRect", {adUnits});
  _mediumRects.push_back(std::make_unique<MediumRectAd>(*this, id));
  return _mediumRects.back().get();
}

void VozadUdi::onStatus(const std::string& code, const std::string& level) {
  // The code holds origin and status, the level holds identifier, view index and error code:
  // "interstitial_onFailedToReceiveAd" with "2_0_3" gives a failure event for interstitial 2, view
  // 0, error "3". A missing or unreadable view index counts as 0.
  const std::vector<std::string> codePieces = split(code);
  const std::vector<std::string> levelPieces = split(level);
  const std::string& origin = codePieces[0];
  const std::string status = codePieces.size() > 1 ? codePieces[1] : "";
  const std::optional<std::int32_t> id = decimal(levelPieces[0]);
  const std::int32_t viewIndex = levelPieces.size() > 1 ? decimal(levelPieces[1]).value_or(0) : 0;
  std::optional<std::string> errorCode;

  const std::string type = eventTypeOf(status);
  if (type == SmartAdEvent::FAILED_TO_RECEIVE_AD && levelPieces.size() > 2) errorCode = levelPieces[2];
  // A full-screen ad covers the app: the app goes to the background and comes back.
  if (type == SmartAdEvent::PRESENT_SCREEN && _env.notifyApplication) _env.notifyApplication(false);
  // Both notices go out before the identifier is looked at, so the app hears of them even when no
  // ad object takes the event.
  if (type == SmartAdEvent::DISMISS_SCREEN && _env.notifyApplication) _env.notifyApplication(true);
  // A negative identifier is dropped without a log line, whereas one that is not a number goes on
  // to routeTo() and is logged there.
  if (id && *id < 0) return;
  // The 0 for a missing identifier reaches no listener, since routeTo() refuses to dispatch
  // without one.
  SmartAdEvent event(type, id.value_or(0), viewIndex, errorCode);
  const std::string& text = levelPieces[0];
  // Any origin other than the three named here is looked up among the full-screen ads.
  if (origin == "banner") routeTo(_banners, "banner", _logger, id, text, event);
  else if (origin == "interstitial") routeTo(_interstitials, "interstitial", _logger, id, text, event);
  else if (origin == "mediumRectAd") routeTo(_mediumRects, "mediumRect", _logger, id, text, event);
  else routeTo(_fullscreenAds, "fullscreen ad", _logger, id, text, event);
}

}  // namespace spider::ads
