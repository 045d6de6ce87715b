// SPDX-License-Identifier: MIT
// Small device services: push notifications, the OS version and opening an address in
// the browser or the store.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace spider::native {

struct PushListener {
  std::function<void(const std::string& token)> onToken;
  std::function<void(const std::string& error)> onRefused;
  std::function<void(const std::string& payload)> onReceived;
};

class PushService {
 public:
  virtual ~PushService() = default;
  virtual bool isSupported() const = 0;
  virtual void onDeviceReady() = 0;
  virtual void registerForPush(PushListener listener) = 0;
  virtual void clearLocalNotifications() = 0;
};

class OSVersionService {
 public:
  virtual ~OSVersionService() = default;
  virtual bool isSupported() const = 0;
  virtual std::string versionAsString() const = 0;
  virtual double versionAsNumber() const = 0;
};

struct OpenResult {
  bool opened = false;
  std::string detail;
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Opens a web address in the browser or a store address in the store.
  virtual OpenResult open(const std::string& url) = 0;
};

}  // namespace spider::native
