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

// The push-notification service. Its answers (token, refusal, pushes) arrive later
// through the listener, never inside the call that asked.
class PushService {
 public:
  virtual ~PushService() = default;
  // False where the device has no push service.
  virtual bool isSupported() const = 0;
  virtual void setListener(PushListener listener) = 0;
  virtual void onDeviceReady() = 0;
  virtual void registerForPush() = 0;
  virtual void clearLocalNotifications() = 0;
};

// The operating system's version. Status messages come with a code and a level text.
class OSVersionService {
 public:
  using StatusListener = std::function<void(const std::string& code, const std::string& level)>;
  virtual ~OSVersionService() = default;
  virtual bool isSupported() const = 0;
  virtual void setStatusListener(StatusListener listener) = 0;
  virtual std::string versionAsString() = 0;
  virtual double versionAsNumber() = 0;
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
