// SPDX-License-Identifier: MIT
// Decides which ads exist and when they show: asks the configuration service once, falls
// back to the built-in configuration, creates the banner and the full-screen ads through
// the facade, and serves the placement's requests (banner on and off and its place, the
// match interstitials by probability, touch events towards the in-game full-screen ad,
// the views shown beside a live banner). Dispatches "complete" once the configuration
// is applied.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/FatFingerTimer.h"
#include "ads/SmartAdModel.h"
#include "ads/SmartAds.h"
#include "engine/DisplayObject.h"
#include "engine/Event.h"
#include "engine/Geometry.h"

namespace spider::ads {

class AdConfFile;
class VozadUdi;
class VozadUdIervice;

class SmartAdController : public engine::EventDispatcher {
 public:
  static constexpr const char* VERSION = "a145";
  static constexpr const char* TAG = "SmartAdController";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* FULL_INGAME_ID = "SINGLE_PLAYER_FULL_INGAME";
  // Match ads never show by counting.
  static constexpr std::int32_t MATCH_EVENT_COUNT = 2147483647;
  // In fat-finger mode only the controller shows the in-game ad.
  static constexpr std::int32_t FAT_FINGER_EVENT_COUNT = 9999999;
  static constexpr const char* FULL_SCREEN_KEY = "fsremaining";

  struct Services {
    VozadUdi* facade = nullptr;
    AdConfFile* file = nullptr;                       // the saved-time record "adconf.bin"
    engine::EventDispatcher* application = nullptr;  // activate and deactivate
    AdClock clock;
    std::function<double()> random;  // uniform in [0, 1)
    std::string appVersion;
    // Makes the configuration service (only while supported).
    std::function<std::unique_ptr<VozadUdIervice>(const std::string& applicationName, const std::string& version)>
        makeService;
    // The banner's rectangle on the stage.
    std::function<engine::Rect()> bannerSize;
  };

  SmartAdController(Services services, std::string applicationName, std::optional<SmartAdModel> fallback,
                    std::string bannerSize, std::string bannerPosition, std::string mediumRectPosition = "middleCenter");
  ~SmartAdController() override;
  SmartAdController(const SmartAdController&) = delete;
  SmartAdController& operator=(const SmartAdController&) = delete;

  // --- what the placement asks ---
  void registerEventAndTryToShow();
  void setPosition(std::int32_t horizontalOffset, std::int32_t verticalOffset, const std::string& bannerPosition = "");
  void setVisibility(bool visibility);
  void setRemoveViews(const std::vector<engine::DisplayObject*>& views);
  void addRemoveView(engine::DisplayObject* view);
  void showRemoveViews();
  void hideRemoveViews();
  void updateRemoveViews();
  void showStartMatchFullbannerSP() { showMatch(MatchSlot::StartSP); }
  void showEndMatchFullbannerSP() { showMatch(MatchSlot::EndSP); }
  void showStartMatchFullbannerMP() { showMatch(MatchSlot::StartMP); }
  void showEndMatchFullbannerMP() { showMatch(MatchSlot::EndMP); }
  void showFullbanner();
  bool showMediumRect(bool forceExhibition = false);
  void hideMediumRect();
  void setMediumRectPosition(std::int32_t horizontalOffset, std::int32_t verticalOffset,
                             const std::string& bannerPosition = "");
  void setFullbannerEnabled(bool enabled);
  void pause();
  void resume();
  engine::Rect getBannerSize() const { return _s.bannerSize ? _s.bannerSize() : engine::Rect{}; }
  void destroy();
  // "promo_showed" and "promo_closed": a cross-promotion covers the table.
  void onPromoShowed();
  void onPromoClosed();

  // --- state ---
  bool isSupported() const { return _supported; }
  bool initialized() const { return _initialized; }
  const std::optional<SmartAdModel>& adModel() const { return _adModel; }
  SmartBanner* banner() const { return _banner; }
  IFullscreenAd* fullbanner() const { return _fullbanner; }
  IFullscreenAd* matchStartFullbanner() const { return _matches[0].ad; }
  IFullscreenAd* matchEndFullbanner() const { return _matches[1].ad; }
  IFullscreenAd* matchFullbanner(MatchSlot slot) const { return _matches[static_cast<std::size_t>(slot)].ad; }
  MediumRectAd* mediumRect() const { return _mediumRect; }
  bool fatFingerEnabled() const { return _fatFingerEnabled; }
  std::int32_t fatFingerProbability() const { return _fatFingerProbability; }
  bool fullbannerEnabled() const { return _fullbannerEnabled; }
  bool bannerIngameReceived() const { return _bannerIngameReceived; }
  bool mediumRectReceived() const { return _mediumRectReceived; }
  const std::string& bannerPosition() const { return _bannerPlace.position; }
  // Whether the views beside the banner show now (banner live and views allowed).
  bool removeViewsShown() const;
  // Full-screen ads the native service put on screen this run.
  int shownCount(const IFullscreenAd* ad) const;
  const FatFingerTimer* fatFingerTimer() const { return _timer.get(); }
  const nlohmann::json& savedTimeRecord() const { return _record; }

 private:
  struct MatchAd {
    IFullscreenAd* ad = nullptr;
  };
  struct RemoveView {
    engine::DisplayObject* view;
    std::weak_ptr<void> alive;  // views leave with their screens
  };

  void onConfiguration(const std::optional<SmartAdModel>& model);
  void applyAttributes(const SmartAdModel& model);
  void createBanner(const SmartAdModel& model);
  void createFullIngame(const SmartAdModel& model);
  void createMatchAds(const SmartAdModel& model);
  void createMediumRect(const SmartAdModel& model);
  void showMatch(MatchSlot slot);
  void countShows(IFullscreenAd* ad);
  void readRecord();
  void log(const std::string& message) const;
  void logForced(const std::string& message) const;
  template <class F>
  void forEachView(F f);

  Services _s;
  std::string _applicationName;
  std::optional<SmartAdModel> _fallback;
  bool _supported = false;
  std::unique_ptr<VozadUdIervice> _service;
  std::optional<SmartAdModel> _adModel;

  SmartBanner* _banner = nullptr;
  IFullscreenAd* _fullbanner = nullptr;
  MatchAd _matches[4];
  MediumRectAd* _mediumRect = nullptr;
  std::vector<std::pair<const IFullscreenAd*, int>> _shown;

  struct Place {
    std::string position;
    std::int32_t offsetX = 0, offsetY = 0;
  };
  void place(PlacedAd* ad, Place& kept, std::int32_t h, std::int32_t v, const std::string& position);

  std::string _bannerSize;
  Place _bannerPlace;
  Place _mediumRectPlace;
  bool _bannerIngameReceived = false;
  bool _mediumRectReceived = false;

  std::vector<RemoveView> _removeViews;
  bool _removeViewsAllowed = false;

  bool _fatFingerEnabled = false;
  std::int32_t _fatFingerProbability = 0;
  std::unique_ptr<FatFingerTimer> _timer;
  bool _fullbannerEnabled = true;
  bool _initialized = false;
  nlohmann::json _record = nlohmann::json::object();
};

}  // namespace spider::ads
