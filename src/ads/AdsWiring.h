// SPDX-License-Identifier: MIT
// Puts advertising into the app: the facade over the native ad service, the ad
// controller with its configuration service and the built-in configuration from the
// settings, and the placement the screens talk to (also the navigation's AdPlacement).
// Wired before navigation, which tells the placement about the banner from its first
// screen on; so its context is its own rather than the shell's.
#pragma once

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "native/AdService.h"
#include "shell/Const.h"
#include "shell/DeviceInfo.h"
#include "shell/SingletonContainer.h"
#include "shell/ViewContext.h"

namespace spider::net {
class HttpClient;
}
namespace spider::persistence {
class StoreDatabase;
}
namespace spider::native {
class DesktopAdService;
}

namespace spider::ads {

struct AdsContext {
  AdsContext(engine::Engine& engine, shell::SingletonContainer& container, shell::ViewContext& views,
             const shell::Const& settings, const shell::DeviceInfo& device, persistence::StoreDatabase& database)
      : engine(engine), container(container), views(views), settings(settings), device(device), database(database) {}

  engine::Engine& engine;
  shell::SingletonContainer& container;
  shell::ViewContext& views;
  const shell::Const& settings;
  const shell::DeviceInfo& device;
  persistence::StoreDatabase& database;
  native::AdService* service = nullptr;       // none: ads unsupported, silent
  native::DesktopAdService* desktop = nullptr;  // the desktop stand-in, whose house ads are drawn here
  net::HttpClient* http = nullptr;             // the program's client; none: no download
  std::string privateDirectory;                // for "adconf.bin"; empty: kept in memory
  std::string preferredLanguage;               // the device's first ("pt-BR"), for the country
  std::string appVersion;
  std::string processorArchitecture;           // "x86" counts as an emulator
  bool isDebugger = false;
  // Milliseconds since the epoch at the engine clock's start (the ad clock runs on the
  // engine clock from there, so headless runs keep time with their script).
  double epochMs = 0;
};

// Call once, before navigation is made. Holds "VozadUdi", "SmartAdController",
// "AdMobController" (also provided as native::AdPlacement) and, with the desktop
// stand-in, "HouseAdScreen". The context must outlive them.
void wireAds(AdsContext& context);

}  // namespace spider::ads
