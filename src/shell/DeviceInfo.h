// SPDX-License-Identifier: MIT
// Device classification (phone or tablet, iOS or Android, retina) from the screen, and
// the simulated devices of the desktop build.
#pragma once

#include <cstdint>
#include <string>

namespace spider::shell {

// What the runtime reports about the screen.
struct DeviceFacts {
  std::string manufacturer;  // contains "iOS" on iOS devices
  int widthPx = 0;
  int heightPx = 0;
  double dpi = 0;
};

class DeviceInfo {
 public:
  static constexpr std::int32_t IPHONE_NON_RETINA = 1;
  static constexpr std::int32_t IPHONE_RETINA = 2;
  static constexpr std::int32_t IPHONE_5 = 3;
  static constexpr std::int32_t IPAD_NON_RETINA = 4;
  static constexpr std::int32_t IPAD_RETINA = 5;
  static constexpr std::int32_t ANDROID_PHONE = 6;
  static constexpr std::int32_t ANDROID_TABLET = 7;
  static constexpr double MIN_ANDROID_DPI = 160;
  static constexpr double TABLET_DIAGONAL_INCHES = 6;

  explicit DeviceInfo(DeviceFacts facts) : _facts(std::move(facts)) {}

  // Each query classifies the device on first use; the answer never changes after.
  std::int32_t deviceType() const;
  bool isIOS() const;
  bool isAndroid() const { return !isIOS(); }
  bool isTablet() const { return deviceType() == ANDROID_TABLET; }
  bool isIpad() const;
  bool isIphone() const;
  bool isRetina() const;

  // The banner size the ad controller is created with: the leaderboard on tablets.
  const char* bannerSize() const { return isTablet() ? "iabLeaderboard" : "banner"; }

  const DeviceFacts& facts() const { return _facts; }
  // The Android screen diagonal in inches (DPI taken as at least 160).
  double androidDiagonalInches() const;

  // Pure classification behind deviceType().
  static std::int32_t classify(const DeviceFacts& facts);
  // The art scale for the engine's content scale: 2x art from 1.5 up.
  static int artScaleFor(double contentScale);

 private:
  DeviceFacts _facts;
  mutable std::int32_t _type = -1;
};

// The screen the desktop build simulates: an iOS maker for "iphone" and "ipad", Android
// for the Android presets and for a plain window, with the given size and DPI.
DeviceFacts simulatedDevice(const std::string& device, int widthPx, int heightPx, double dpi);

}  // namespace spider::shell
