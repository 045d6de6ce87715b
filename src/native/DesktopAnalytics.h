// SPDX-License-Identifier: MIT
// Desktop stand-ins for analytics, sessions and attribution: they keep what they were
// asked for inspection and log it; nothing is sent anywhere.
#pragma once

#include <string>
#include <vector>

#include "native/AnalyticsServices.h"

namespace spider::native {

class DesktopAnalyticsService : public AnalyticsService {
 public:
  bool isSupported() const override { return true; }
  bool openTracker(const std::string& propertyId) override;
  void setAppName(const std::string& name) override { _appName = name; }
  void setAppVersion(const std::string& version) override { _appVersion = version; }
  void screenView(const std::string& screen) override;
  void event(const std::string& category, const std::string& action, std::optional<double> value,
             std::optional<std::string> label) override;
  void timing(const std::string& type, unsigned time, std::optional<std::string> name,
              std::optional<std::string> label) override;
  void exception(const std::string& description, bool fatal) override;

  bool hasTracker() const { return _tracker; }
  const std::vector<std::string>& screenViews() const { return _screens; }
  const std::string& appName() const { return _appName; }
  const std::string& appVersion() const { return _appVersion; }

 private:
  bool _tracker = false;
  std::string _appName, _appVersion;
  std::vector<std::string> _screens;
};

class DesktopSessionService : public SessionAnalyticsService {
 public:
  void startSession(const std::string& key) override;
  void endSession() override;
  bool sessionActive() const override { return _active; }
  int sessionsStarted() const { return _started; }

 private:
  bool _active = false;
  int _started = 0;
};

class DesktopAttributionService : public AttributionService {
 public:
  bool init(const std::string& trackerId, const std::string& trackerKey) override;
  void setAdvertisingId(const std::string& id, bool trackingAllowed) override;
  void measureSession() override;
  int sessionsMeasured() const { return _sessions; }

 private:
  bool _ready = false;
  int _sessions = 0;
};

}  // namespace spider::native
