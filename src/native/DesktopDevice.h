// SPDX-License-Identifier: MIT
// The desktop stand-in for address opening.
#pragma once

#include "native/DeviceServices.h"

namespace spider::native {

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
