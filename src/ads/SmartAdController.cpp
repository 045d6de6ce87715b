// SPDX-License-Identifier: MIT
// The ad controller: configuration, ad creation and the placement's requests.
#include "ads/SmartAdController.h"

#include <cmath>

#include "ads/AdConfFile.h"
#include "ads/AdTypes.h"
#include "ads/SmartAdEvent.h"
#include "ads/SmartAdFactory.h"
#include "ads/VozadUdIervice.h"
#include "ads/VozadUdi.h"
#include "base/Trace.h"
#include "persistence/LocalStorage.h"

namespace spider::ads {
namespace {

// Indexed by the numeric value of a MatchSlot, as _matches is, so the names must stay in the order
// of that enum.
constexpr const char* MATCH_IDS[] = {"SINGLE_PLAYER_FULL_MATCHSTART", "SINGLE_PLAYER_FULL_MATCHEND",
                                     "MULTI_PLAYER_FULL_MATCHSTART", "MULTI_PLAYER_FULL_MATCHEND"};
constexpr MatchSlot MATCH_ORDER[] = {MatchSlot::StartSP, MatchSlot::EndSP, MatchSlot::StartMP, MatchSlot::EndMP};

// Attribute values arrive as text; wrapping the text in JSON lets them follow the same number
// rules as stored values.
std::int32_t integerOf(const std::string& text) {
  return persistence::LocalStorage::toInt(nlohmann::json(text));
}

}  // namespace

SmartAdController::SmartAdController(Services services, std::string applicationName,
                                     std::optional<SmartAdModel> fallback, std::string bannerSize,
                                     std::string bannerPosition, std::string mediumRectPosition)
    : _s(std::move(services)),
      _applicationName(std::move(applicationName)),
      _fallback(std::move(fallback)),
      _bannerSize(std::move(bannerSize)),
      _bannerPlace{std::move(bannerPosition), 0, 0},
      _mediumRectPlace{std::move(mediumRectPosition), 0, 0} {
  // Without a facade, or on a platform it does not support, no service is made and the create
  // methods return at once. The members for ads then stay null, which the public methods check
  // for.
  _supported = _s.facade && _s.facade->isSupported();
  logForced(std::string("build: ") + VERSION);
  logForced("app version: " + _s.appVersion);
  if (_supported && _s.makeService) {
    _service = _s.makeService(_applicationName, _s.appVersion);
    if (_service) {
      // Subscribed before initialize(), so there is a listener by the time the service can report
      // a configuration.
      _service->addEventListener(VozadUdIerviceEvent::TAG_RECEIVED, [this](engine::Event& e) {
        if (auto* received = dynamic_cast<VozadUdIerviceEvent*>(&e)) onConfiguration(received->smartAdModel());
      }, this);
      _service->initialize();
    }
  }
  readRecord();
}

SmartAdController::~SmartAdController() {
  // The timer goes first, because its destructor removes listeners from the full-screen ad. The
  // ads themselves are only unsubscribed from here; destroy() is what ends them.
  _timer.reset();
  if (_service) _service->removeEventListeners(this);
  if (_banner) _banner->removeEventListeners(this);
  if (_fullbanner) _fullbanner->ad().removeEventListeners(this);
  for (MatchAd& m : _matches)
    if (m.ad) m.ad->ad().removeEventListeners(this);
  if (_mediumRect) _mediumRect->removeEventListeners(this);
}

void SmartAdController::log(const std::string& message) const {
  if (_s.facade) _s.facade->logger().d(TAG, message);
  else trace(std::string("[") + TAG + "] " + message);
}

void SmartAdController::logForced(const std::string& message) const {
  if (_s.facade) _s.facade->logger().df(TAG, message);
  else trace(std::string("[") + TAG + "] " + message);
}

void SmartAdController::readRecord() {
  std::optional<nlohmann::json> record = _s.file ? _s.file->read() : std::nullopt;
  if (record) {
    _record = std::move(*record);
    return;
  }
  // A first run, or a file that gives no record, starts with a fresh one, which is written at once
  // so that the next read finds it.
  log("No previous fat finger save file, creating");
  _record = nlohmann::json::object();
  _record[FULL_SCREEN_KEY] = 0;
  if (_s.file) _s.file->write(_record);
}

void SmartAdController::onConfiguration(const std::optional<SmartAdModel>& model) {
  // The fallback replaces a missing model as a whole; the two are not merged. With neither, the
  // method ends without creating ads or sending COMPLETE.
  const std::optional<SmartAdModel>& config = model ? model : _fallback;
  if (!config) {
    logForced("DEFAULT CONFIGURATION NOT FOUND!");
    return;
  }
  _adModel = config;
  if (_adModel->intranetEnvironmentIsQA()) {
    _s.facade->setLogEnabled(true);
    log("Environment is QA");
  } else {
    log("Environment is PRODUCTION");
  }
  _initialized = true;
  // Has to precede the creation of the in-game ad, which reads the fat-finger switch and
  // probability to choose its kind.
  applyAttributes(*_adModel);
  // The create methods skip what already exists, so a further configuration adds missing ads but
  // does not rebuild the present ones.
  createBanner(*_adModel);
  if (!_adModel->fullBannerTags().empty() && _adModel->fullBannerActive()) {
    if (_fullbannerEnabled) createFullIngame(*_adModel);
    else log("FULL INGAME SP - not created - disabled by game code");
  }
  createMatchAds(*_adModel);
  createMediumRect(*_adModel);
  // Sent last, so that a listener finds the ads of this configuration already created.
  engine::Event complete(COMPLETE);
  dispatchEvent(complete);
}

// Only the two fat-finger attributes are used; others are passed over without a log line. If a
// name occurs twice the later value wins, and one that is absent leaves its present setting.
void SmartAdController::applyAttributes(const SmartAdModel& model) {
  const auto& attributes = model.parameters().bannerAttributeConfig;
  if (!attributes) return;
  for (const BannerAttributeConfig& a : *attributes) {
    if (a.attribute == "fullscreen_fat_finger") {
      _fatFingerEnabled = integerOf(a.value) == 1;
    } else if (a.attribute == "fullscreen_fat_finger_click_probability") {
      _fatFingerProbability = integerOf(a.value);
    } else {
      continue;
    }
    log("attribute " + a.attribute + ": " + a.value);
  }
}

void SmartAdController::createBanner(const SmartAdModel& model) {
  if (!_supported || _banner || model.bannerTagsInGameSP().empty() || !model.bannerActiveInGameSP()) return;
  // Seconds to milliseconds in double, then capped to what the 32-bit argument holds: 30 becomes
  // 30000, while 3000000 would be 3000000000 and is cut to 2147483647.
  const double refreshMs = double(model.bannerTimeInGameSP()) * 1000;
  _banner = _s.facade->createBanner(model.bannerTagsInGameSP(), _bannerSize,
                                    static_cast<std::int32_t>(std::fmin(refreshMs, INT32_MAX)));
  if (!_banner) return;
  if (!_bannerPlace.position.empty()) _banner->setPosition(_bannerPlace.position);
  // Place and offset are applied again with each received ad, from the values last kept by
  // setPosition(). The flag set here is one of the conditions for showing the remove views.
  _banner->addEventListener(SmartAdEvent::RECEIVED_AD, [this](engine::Event&) {
    _bannerIngameReceived = true;
    if (!_bannerPlace.position.empty()) _banner->setPosition(_bannerPlace.position);
    _banner->setOffset(_bannerPlace.offsetX, _bannerPlace.offsetY);
    updateRemoveViews();
  }, this);
  // Shared by failure and no fill: without a banner ad the remove views are hidden until the next
  // one is received.
  auto lost = [this](engine::Event&) {
    _bannerIngameReceived = false;
    updateRemoveViews();
  };
  _banner->addEventListener(SmartAdEvent::FAILED_TO_RECEIVE_AD, lost, this);
  _banner->addEventListener(SmartAdEvent::NO_FILL, lost, this);
  _banner->addEventListener(SmartAdEvent::LEAVE_APPLICATION, [this](engine::Event&) { log("banner: leaveApplication"); },
                            this);
}

// The listener looks its entry up by the ad pointer each time instead of keeping a reference,
// since adding further ads to _shown can move the entries.
void SmartAdController::countShows(IFullscreenAd* ad) {
  _shown.emplace_back(ad, 0);
  ad->ad().addEventListener(SmartAdEvent::PRESENT_SCREEN, [this, ad](engine::Event&) {
    for (auto& [which, count] : _shown)
      if (which == ad) ++count;
  }, this);
}

// An ad that was never registered with countShows(), null included, counts as 0.
int SmartAdController::shownCount(const IFullscreenAd* ad) const {
  for (const auto& [which, count] : _shown)
    if (which == ad) return count;
  return 0;
}

void SmartAdController::createFullIngame(const SmartAdModel& model) {
  if (!_supported || _fullbanner) return;
  const std::string& type = model.fullBannerType();
  const double intervalMs = double(model.fullBannerValue()) * 1000;
  const AdUnits& tags = model.fullBannerTags();
  // The type decides what fullBannerValue() means: a number of events here, seconds in the timed
  // branches. A type that matches neither constant leaves the in-game ad uncreated.
  if (type == FullbannerType::TOTAL_ITERATIONS) {
    _fullbanner = SmartAdFactory::createEventFullBanner(*_s.facade, tags, model.fullBannerValue(),
                                                        model.fullBannerSize(), FULL_INGAME_ID);
  } else if (type == FullbannerType::TIME_IN_SECONDS && !_fatFingerEnabled) {
    _fullbanner = SmartAdFactory::createTimeFullBanner(*_s.facade, tags,
                                                       static_cast<std::int32_t>(std::fmin(intervalMs, INT32_MAX)),
                                                       model.fullBannerSize(), FULL_INGAME_ID);
  } else if (type == FullbannerType::TIME_IN_SECONDS) {
    // In fat-finger mode the ad is created as an event ad although the configuration is timed:
    // FatFingerTimer measures the interval and either shows it itself or leaves it to the next
    // registerEventAndTryToShow().
    _fullbanner = SmartAdFactory::createEventFullBanner(*_s.facade, tags, FAT_FINGER_EVENT_COUNT,
                                                        model.fullBannerSize(), FULL_INGAME_ID);
    if (_fullbanner) {
      // The timer gets a pointer to _record, not a copy: it reads the saved time left from it and
      // writes the whole record to the file on deactivation. The record therefore has to outlive
      // the timer.
      FatFingerTimer::Services t{_s.clock, _s.random, &_s.facade->logger(), _s.file, &_record, _s.application};
      _timer = std::make_unique<FatFingerTimer>(std::move(t), *_fullbanner, intervalMs, _fatFingerProbability);
    }
  }
  if (_fullbanner) countShows(_fullbanner);
}

void SmartAdController::createMatchAds(const SmartAdModel& model) {
  if (!_supported) return;
  for (MatchSlot slot : MATCH_ORDER) {
    const std::size_t i = static_cast<std::size_t>(slot);
    const MatchFields& f = model.match(slot);
    // Each slot stands alone: one that is filled, inactive or without tags is passed over and the
    // rest are still tried.
    if (_matches[i].ad || f.tags.empty() || !f.active) continue;
    _matches[i].ad = SmartAdFactory::createEventFullBanner(*_s.facade, f.tags, MATCH_EVENT_COUNT, f.size, MATCH_IDS[i]);
    if (!_matches[i].ad) continue;
    countShows(_matches[i].ad);
    for (const char* type : {SmartAdEvent::RECEIVED_AD, SmartAdEvent::NO_FILL, SmartAdEvent::FAILED_TO_RECEIVE_AD,
                             SmartAdEvent::PRESENT_SCREEN, SmartAdEvent::DISMISS_SCREEN})
      _matches[i].ad->ad().addEventListener(type, [this, i](engine::Event& e) {
        if (auto* ad = dynamic_cast<SmartAdEvent*>(&e)) log(std::string(MATCH_IDS[i]) + " " + ad->toString());
      }, this);
  }
}

// Created at its kept place, which setMediumRectPosition() may have changed before the
// configuration came.
void SmartAdController::createMediumRect(const SmartAdModel& model) {
  if (!_supported || _mediumRect || model.mediumRectTags().empty() || !model.mediumRectActive()) return;
  _mediumRect = _s.facade->createMediumRect(model.mediumRectTags());
  if (!_mediumRect) return;
  _mediumRect->setPosition(_mediumRectPlace.position);
  _mediumRect->addEventListener(SmartAdEvent::RECEIVED_AD, [this](engine::Event&) { _mediumRectReceived = true; },
                                this);
  for (const char* type : {SmartAdEvent::NO_FILL, SmartAdEvent::FAILED_TO_RECEIVE_AD, SmartAdEvent::LEAVE_APPLICATION})
    _mediumRect->addEventListener(type, [this](engine::Event& e) { log("mediumRect: " + e.type()); }, this);
}

void SmartAdController::registerEventAndTryToShow() {
  if (!_supported || !_fullbanner) return;
  // The flag stays set until the ad is dismissed, so each event up to then asks for the ad
  // directly. Before the interval has run out, events take the ordinary path below.
  if (_fatFingerEnabled && _timer && _timer->intervalRanOut()) {
    _fullbanner->show();
    return;
  }
  _fullbanner->registerEventAndTryToShow();
}

void SmartAdController::place(PlacedAd* ad, Place& kept, std::int32_t h, std::int32_t v, const std::string& position) {
  if (!_supported) return;
  // Kept even while there is no ad yet, so a position set before the configuration arrives is used
  // when the ad is created. An empty position leaves the ad where it is, but the offset still
  // applies.
  kept = {position, h, v};
  if (!ad) return;
  if (!position.empty()) ad->setPosition(position);
  ad->setOffset(h, v);
}

void SmartAdController::setPosition(std::int32_t h, std::int32_t v, const std::string& position) {
  place(_banner, _bannerPlace, h, v, position);
}

// The remove views follow the banner, so they are worked out again after each change of its
// enabled state.
void SmartAdController::setVisibility(bool visibility) {
  if (!_supported || !_banner) return;
  _banner->setEnabled(visibility);
  updateRemoveViews();
}

void SmartAdController::setRemoveViews(const std::vector<engine::DisplayObject*>& views) {
  _removeViews.clear();
  // Each view is stored with its life token, because the controller does not own it and it may be
  // destroyed while still listed. Null entries are left out.
  for (engine::DisplayObject* view : views)
    if (view) _removeViews.push_back({view, view->lifeToken()});
  // An empty list only forgets the views; their visibility stays as it was.
  if (!views.empty()) updateRemoveViews();
}

void SmartAdController::addRemoveView(engine::DisplayObject* view) {
  if (view) _removeViews.push_back({view, view->lifeToken()});
  updateRemoveViews();
}

// Expired entries are removed before f runs on the rest, so f gets only views that still exist. A
// dead view can stay in the list until the next call, which is why access to the views goes
// through here.
template <class F>
void SmartAdController::forEachView(F f) {
  // A view whose screen has gone is dropped, never touched.
  std::vector<RemoveView> alive;
  for (const RemoveView& v : _removeViews)
    if (!v.alive.expired()) alive.push_back(v);
  _removeViews = alive;
  for (const RemoveView& v : _removeViews) f(*v.view);
}

void SmartAdController::showRemoveViews() {
  _removeViewsAllowed = true;
  updateRemoveViews();
}

// Also blocks later updates: a banner received afterwards calls updateRemoveViews(), but the views
// stay hidden until showRemoveViews() lifts the block.
void SmartAdController::hideRemoveViews() {
  forEachView([](engine::DisplayObject& view) { view.setVisible(false); });
  _removeViewsAllowed = false;
}

// The views are there only along with a banner: it must exist, be enabled and have received an ad,
// and the views must not be blocked by hideRemoveViews().
bool SmartAdController::removeViewsShown() const {
  return _banner && _banner->enabled() && _bannerIngameReceived && _removeViewsAllowed;
}

void SmartAdController::updateRemoveViews() {
  const bool shown = removeViewsShown();
  forEachView([shown](engine::DisplayObject& view) { view.setVisible(shown); });
}

void SmartAdController::showMatch(MatchSlot slot) {
  IFullscreenAd* ad = matchFullbanner(slot);
  if (!ad || !_adModel) return;
  const std::int32_t probability = _adModel->match(slot).probability;
  const double r = _s.random();
  // The log cuts the draw to a whole percent. A draw of 0.305 is logged as 30 but does not pass a
  // probability of 30.
  log("match ad probability " + std::to_string(probability) + ", drawn " +
      std::to_string(static_cast<int>(std::floor(r * 100))));
  // The draw lies in [0, 1), so a probability of 100 always passes; with 30, 0.30 passes and 0.31
  // does not.
  if (r <= probability / 100.0) ad->show();
}

void SmartAdController::showFullbanner() {
  if (_fullbanner) _fullbanner->show();
}

bool SmartAdController::showMediumRect(bool forceExhibition) {
  if (!_mediumRect) return false;
  // Checked before the draw, so even forceExhibition cannot show a rectangle that has received
  // nothing. The refresh gives a later call a chance.
  if (!_mediumRectReceived) {
    log("showMediumRect - ad not loaded, will not show");
    _mediumRect->refresh();
    return false;
  }
  const double r = _s.random();
  log("showMediumRect drawn " + std::to_string(static_cast<int>(std::floor(r * 100))));
  // Without a configuration the probability counts as 0, which in practice leaves only the forced
  // way.
  const std::int32_t probability = _adModel ? _adModel->mediumRectProbability() : 0;
  if (r <= probability / 100.0 || forceExhibition) {
    _mediumRect->setEnabled(true);
    return true;
  }
  return false;
}

void SmartAdController::hideMediumRect() {
  if (!_mediumRect) return;
  _mediumRect->setEnabled(false);
  _mediumRect->refresh();
}

void SmartAdController::setMediumRectPosition(std::int32_t h, std::int32_t v, const std::string& position) {
  place(_mediumRect, _mediumRectPlace, h, v, position);
}

void SmartAdController::setFullbannerEnabled(bool enabled) {
  // Stored before the model check, so a choice made before the configuration arrives is honoured
  // by onConfiguration().
  _fullbannerEnabled = enabled;
  if (!_adModel) return;
  if (!enabled && _fullbanner) {
    // The timer holds a reference to the ad and uses it in its destructor, so it has to go before
    // the ad is destroyed.
    _timer.reset();
    _fullbanner->ad().removeEventListeners(this);
    _fullbanner->destroy();
    // Null marks the ad as absent, which lets a later setFullbannerEnabled(true) create a new one.
    _fullbanner = nullptr;
    log("Full banner disabled");
  } else if (enabled && !_fullbanner && _adModel->fullBannerActive() && !_adModel->fullBannerTags().empty()) {
    createFullIngame(*_adModel);
    log("Full banner enabled");
  }
}

// Reaches the in-game full-screen ad only; the match ads are not touched.
void SmartAdController::pause() {
  if (_fullbanner) _fullbanner->pause();
}

void SmartAdController::resume() {
  if (_fullbanner) _fullbanner->resume();
}

void SmartAdController::onPromoShowed() {
  setVisibility(false);
  pause();
  // setVisibility() returns early when there is no banner; this call hides the remove views in
  // that case too.
  updateRemoveViews();
}

void SmartAdController::onPromoClosed() {
  setVisibility(true);
  resume();
  updateRemoveViews();
}

void SmartAdController::destroy() {
  if (!_supported) return;
  // Before the in-game ad is destroyed, for the same reason as in setFullbannerEnabled().
  _timer.reset();
  if (_banner) {
    // In each block the listeners go before destroy(), so that events sent during it no longer
    // reach the controller. The pointers are then set to null, which turns later calls on these
    // ads into no-ops.
    _banner->removeEventListeners(this);
    _banner->destroy();
  }
  _banner = nullptr;
  if (_fullbanner) {
    _fullbanner->ad().removeEventListeners(this);
    _fullbanner->destroy();
  }
  _fullbanner = nullptr;
  for (MatchAd& m : _matches) {
    if (m.ad) {
      m.ad->ad().removeEventListeners(this);
      m.ad->destroy();
    }
    m.ad = nullptr;
  }
  if (_mediumRect) {
    _mediumRect->removeEventListeners(this);
    _mediumRect->destroy();
  }
  _mediumRect = nullptr;
  // Hides the views and blocks them, so a later update cannot bring them back without
  // showRemoveViews().
  hideRemoveViews();
  // Without the listener a configuration that arrives late cannot create the ads again.
  if (_service) _service->removeEventListeners(this);
}

}  // namespace spider::ads
