// SPDX-License-Identifier: MIT
// The device's analytics services: screen-view analytics, the second analytics
// service's sessions and install attribution. A bridge may throw on a failing call; the
// controllers of src/services catch it.
#pragma once

#include <optional>
#include <string>

namespace spider::native {

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual bool isSupported() const = 0;
  // Opens a tracker for the property; false when none could be opened.
  virtual bool openTracker(const std::string& propertyId) = 0;
  virtual void setAppName(const std::string& name) = 0;
  virtual void setAppVersion(const std::string& version) = 0;
  virtual void screenView(const std::string& screen) = 0;
  virtual void event(const std::string& category, const std::string& action,
                     std::optional<double> value, std::optional<std::string> label) = 0;
  virtual void timing(const std::string& type, unsigned time, std::optional<std::string> name,
                      std::optional<std::string> label) = 0;
  virtual void exception(const std::string& description, bool fatal) = 0;
};

class SessionAnalyticsService {
 public:
  virtual ~SessionAnalyticsService() = default;
  virtual void startSession(const std::string& key) = 0;
  virtual void endSession() = 0;
  virtual bool sessionActive() const = 0;
};

class AttributionService {
 public:
  virtual ~AttributionService() = default;
  // False when the service refused the identifier and key.
  virtual bool init(const std::string& trackerId, const std::string& trackerKey) = 0;
  // The device's advertising identifier, when it offers one.
  virtual std::optional<std::string> advertisingIdentifier() const = 0;
  virtual void setAdvertisingId(const std::string& id, bool trackingAllowed) = 0;
  // Reports a session; the service itself reports the install before the first one.
  virtual void measureSession() = 0;
};

}  // namespace spider::native
