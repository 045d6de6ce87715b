// SPDX-License-Identifier: MIT
// Desktop stand-ins for analytics, sessions and attribution. Analytics and attribution
// keep each hit as a line of the data directory's hit file (HitFile) instead of sending
// it; the attribution key is checked for presence and never kept or written. Nothing is
// sent anywhere.
#pragma once

#include <memory>
#include <string>

#include "native/AnalyticsServices.h"
#include "native/HitFile.h"

namespace spider::native {

class DesktopAnalyticsService : public AnalyticsService {
 public:
  explicit DesktopAnalyticsService(std::shared_ptr<HitFile> file) : _file(std::move(file)) {}
  // Only with a data directory to keep the hits in.
  bool isSupported() const override { return _file && _file->hasDirectory(); }
  bool openTracker(const std::string& propertyId) override;
  void setAppName(const std::string& name) override { _appName = name; }
  void setAppVersion(const std::string& version) override { _appVersion = version; }
  void screenView(const std::string& screen) override;
  void event(const std::string& category, const std::string& action, std::optional<double> value,
             std::optional<std::string> label) override;
  void timing(const std::string& type, unsigned time, std::optional<std::string> name,
              std::optional<std::string> label) override;
  void exception(const std::string& description, bool fatal) override;

  bool hasTracker() const { return !_property.empty(); }

 private:
  void hit(const std::string& kind, const HitFile::Json& name, const HitFile::Json& value, const HitFile::Json& label,
           HitFile::Json extra = HitFile::Json::object());

  std::shared_ptr<HitFile> _file;
  std::string _property, _appName, _appVersion;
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

// The install is the first session ever measured with this data directory: a small
// private file there ("attribution.json") remembers it, written before the install line.
class DesktopAttributionService : public AttributionService {
 public:
  static constexpr const char* INSTALL_FILE = "attribution.json";

  explicit DesktopAttributionService(std::shared_ptr<HitFile> file) : _file(std::move(file)) {}
  bool init(const std::string& trackerId, const std::string& trackerKey) override;
  // A desktop has no advertising identifier.
  std::optional<std::string> advertisingIdentifier() const override { return std::nullopt; }
  void setAdvertisingId(const std::string& id, bool trackingAllowed) override;
  void measureSession() override;

 private:
  enum class Install { Known, Recorded, Failed };
  Install recordInstall();

  std::shared_ptr<HitFile> _file;
  std::string _trackerId;
  bool _ready = false;
  bool _trackingAllowed = false;
};

}  // namespace spider::native
