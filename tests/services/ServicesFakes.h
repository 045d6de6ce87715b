// SPDX-License-Identifier: MIT
// Native services that record what they were asked, in order, and can be told to fail:
// each call throws while `failing` is set.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "native/AnalyticsServices.h"
#include "native/DeviceServices.h"

namespace spider::services::testing {

// Shared by the fakes as a second base class, so a test reads `calls` and sets `failing` in the
// same way on each of them.
struct CallLog {
  std::vector<std::string> calls;
  bool failing = false;
  void note(const std::string& call) {
    // Recorded before the throw, so a call that failed still shows in the log.
    calls.push_back(call);
    if (failing) throw std::runtime_error("bridge down during " + call);
  }
};

class FakeAnalytics : public native::AnalyticsService, public CallLog {
 public:
  bool isSupported() const override { return supported; }
  bool openTracker(const std::string& id) override {
    note("openTracker " + id);
    return opens;
  }
  void setAppName(const std::string& name) override { note("setAppName " + name); }
  void setAppVersion(const std::string& version) override { note("setAppVersion " + version); }
  void screenView(const std::string& screen) override {
    note("screenView " + screen);
    // Reached only if note did not throw: a failed screen view is in `calls` but not in `screens`.
    screens.push_back(screen);
  }
  void event(const std::string& category, const std::string& action, std::optional<double> value,
             std::optional<std::string> label) override {
    // The number is cut to an int, so 2.9 is logged as 2. An absent value or label is written as
    // "none", which keeps it apart from 0.
    note("event " + category + "/" + action + " value " + (value ? std::to_string(int(*value)) : "none") + " label " +
         label.value_or("none"));
  }
  void timing(const std::string& type, unsigned time, std::optional<std::string> name,
              std::optional<std::string> label) override {
    note("timing " + type + " " + std::to_string(time) + " name " + name.value_or("none") + " label " +
         label.value_or("none"));
  }
  void exception(const std::string& description, bool fatal) override {
    note("exception " + description + (fatal ? " fatal" : ""));
  }
  // These refuse by return value, without an exception, which is a different path from `failing`.
  // With `opens` false the openTracker call is still logged.
  bool supported = true, opens = true;
  std::vector<std::string> screens;
};

class FakeAttribution : public native::AttributionService, public CallLog {
 public:
  bool init(const std::string& id, const std::string& key) override {
    note("init " + id + " " + key);
    return accepts;
  }
  // Neither logged nor affected by `failing`. The identifier starts unset, which stands for a
  // device that gives none.
  std::optional<std::string> advertisingIdentifier() const override { return advertisingId; }
  void setAdvertisingId(const std::string& id, bool allowed) override {
    // The suffix appears only when the flag is true, so a test can match the permission as well as
    // the id.
    note("setAdvertisingId " + id + (allowed ? " allowed" : ""));
  }
  void measureSession() override { note("measureSession"); }
  bool accepts = true;
  std::optional<std::string> advertisingId;
};

class FakePush : public native::PushService, public CallLog {
 public:
  bool isSupported() const override { return supported; }
  void setListener(native::PushListener l) override {
    note("setListener");
    // Kept so that a test can call it and play the native side. If note throws, the earlier
    // listener stays.
    listener = std::move(l);
  }
  void onDeviceReady() override { note("onDeviceReady"); }
  void registerForPush() override { note("registerForPush"); }
  void clearLocalNotifications() override { note("clearLocalNotifications"); }
  bool supported = true;
  native::PushListener listener;
};

class FakeSessions : public native::SessionAnalyticsService, public CallLog {
 public:
  void startSession(const std::string& key) override {
    note("startSession " + key);
    // The state changes after note, so a start that fails leaves the session inactive, and an end
    // that fails leaves it active.
    active = true;
  }
  void endSession() override {
    note("endSession");
    active = false;
  }
  bool sessionActive() const override {
    // A const method cannot call note, which appends to the log. It therefore throws by itself and
    // leaves no entry in `calls`.
    if (failing) throw std::runtime_error("bridge down");
    return active;
  }
  bool active = false;
};

class FakeOSVersion : public native::OSVersionService, public CallLog {
 public:
  bool isSupported() const override { return true; }
  // Not logged, so setting the listener never shows up in a test's list of calls.
  void setStatusListener(StatusListener l) override { status = std::move(l); }
  std::string versionAsString() override {
    note("getVersionAsString");
    return "17.2";
  }
  double versionAsNumber() override {
    note("getVersionAsNumber");
    return 17.2;
  }
  StatusListener status;
};

}  // namespace spider::services::testing
