// SPDX-License-Identifier: MIT
// Desktop stand-ins for push, OS version and address opening.
#pragma once

#include "native/DeviceServices.h"
#include "native/Post.h"

namespace spider::native {

// Refuses registration: this machine has no push service.
class DesktopPushService : public PushService {
 public:
  explicit DesktopPushService(Post post) : _post(std::move(post)) {}
  bool isSupported() const override { return true; }
  void onDeviceReady() override;
  void registerForPush(PushListener listener) override;
  void clearLocalNotifications() override;

 private:
  Post _post;
  PushListener _listener;
};

// Answers with the running kernel's release; supported only when the simulated device is iOS.
class DesktopOSVersion : public OSVersionService {
 public:
  explicit DesktopOSVersion(bool simulatedIOS) : _ios(simulatedIOS) {}
  bool isSupported() const override { return _ios; }
  std::string versionAsString() const override;
  double versionAsNumber() const override;

 private:
  bool _ios;
};

// Opens web addresses with the desktop's browser launcher when there is one. A desktop
// has no store app, so store addresses open the store's web pages instead. Only
// well-formed http(s) and market addresses are passed on; anything else is refused.
class DesktopUrlOpener : public UrlOpener {
 public:
  static constexpr const char* WEB_STORE = "https://play.google.com/store";
  using Launcher = std::function<bool(const std::string& url)>;
  explicit DesktopUrlOpener(Launcher launcher) : _launcher(std::move(launcher)) {}
  OpenResult open(const std::string& url) override;

  // True for an address with an allowed scheme and no blanks or control characters.
  static bool isSafeUrl(const std::string& url);
  // The store's web page for a store address ("market://details?id=x" is the app's
  // page, "market://search?q=..." the search); empty for any other address.
  static std::string webStoreAddress(const std::string& marketUrl);
  // Starts the desktop's opener ("xdg-open URL", no shell) without waiting for it;
  // false when it could not be started. Finished openers are reaped on later calls.
  static bool launchSystemBrowser(const std::string& url);

 private:
  Launcher _launcher;
};

}  // namespace spider::native
