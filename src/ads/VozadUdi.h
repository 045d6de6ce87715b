// SPDX-License-Identifier: MIT
// The app's side of the native ad service: opens it, turns every ad operation into a
// named call with ordered arguments, keeps one object per ad it created (numbered per
// kind from 0, never removed), and routes the service's status messages back to them.
// One instance for the run, held by the ads wiring.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/Logger.h"
#include "ads/SmartAds.h"
#include "engine/Event.h"
#include "native/AdService.h"

namespace spider::ads {

class VozadUdi {
 public:
  static constexpr const char* EXTENSION_ID = "com.drelvik.mobile.ane.VozadUdi";
  static constexpr const char* TAG = "VozadUdi";
  static constexpr const char* EMULATOR_ARCHITECTURE = "x86";
  static constexpr std::int32_t DEFAULT_EVENT_COUNT = 10;

  struct Environment {
    native::AdService* service = nullptr;  // none when the service is not packaged
    // The application's activate and deactivate notifications (the facade pauses the
    // service with them), and how the facade sends them to the whole application.
    engine::EventDispatcher* application = nullptr;
    std::function<void(bool active)> notifyApplication;
    std::string version;                // the facade's version text, only logged
    std::string processorArchitecture;  // "x86" on emulators
    bool isDebugger = false;
    bool isIOS = false;
  };

  explicit VozadUdi(Environment environment);
  ~VozadUdi();
  VozadUdi(const VozadUdi&) = delete;
  VozadUdi& operator=(const VozadUdi&) = delete;

  bool isSupported() const;
  bool isIOS() const { return _env.isIOS; }
  Logger& logger() { return _logger; }

  void setLogEnabled(bool isEnabled);
  void setUILocked(bool locked);

  // Each create gives the new object, or null while unsupported (no native call then).
  SmartBanner* createBanner(const AdUnits& adUnits, const std::string& bannerSize, std::int32_t refreshIntervalMs);
  SmartInterstitial* createEventBasedInterstitial(const AdUnits& adUnits,
                                                  std::int32_t numEventsToTrigger = DEFAULT_EVENT_COUNT,
                                                  const std::string& identifier = "");
  SmartInterstitial* createTimeBasedInterstitial(const AdUnits& adUnits, std::int32_t exhibitionIntervalMs,
                                                 const std::string& identifier = "");
  SmartFullscreenAd* createEventBasedFullscreenAd(const AdUnits& adUnits,
                                                  std::int32_t numEventsToTrigger = DEFAULT_EVENT_COUNT,
                                                  bool stretched = true, const std::string& identifier = "");
  SmartFullscreenAd* createTimeBasedFullscreenAd(const AdUnits& adUnits, std::int32_t exhibitionIntervalMs,
                                                 bool stretched = true, const std::string& identifier = "");
  MediumRectAd* createMediumRect(const AdUnits& adUnits);

  // A status message of the service: code "origin_status", level "id_viewIndex[_error]".
  void onStatus(const std::string& code, const std::string& level);

  // One native call, while the service is open (the ad objects use it).
  void call(const std::string& name, const std::vector<native::AdArg>& args);

  const std::vector<std::unique_ptr<SmartBanner>>& banners() const { return _banners; }
  const std::vector<std::unique_ptr<SmartInterstitial>>& interstitials() const { return _interstitials; }
  const std::vector<std::unique_ptr<SmartFullscreenAd>>& fullscreenAds() const { return _fullscreenAds; }
  const std::vector<std::unique_ptr<MediumRectAd>>& mediumRects() const { return _mediumRects; }

 private:
  std::int32_t create(const std::string& name, const std::vector<native::AdArg>& args);

  Environment _env;
  bool _open = false;
  Logger _logger;
  std::vector<std::unique_ptr<SmartBanner>> _banners;
  std::vector<std::unique_ptr<SmartInterstitial>> _interstitials;
  std::vector<std::unique_ptr<SmartFullscreenAd>> _fullscreenAds;
  std::vector<std::unique_ptr<MediumRectAd>> _mediumRects;
};

}  // namespace spider::ads
