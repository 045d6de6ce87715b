// SPDX-License-Identifier: MIT
// Device classification and the desktop's simulated devices.
#include "shell/DeviceInfo.h"

#include <algorithm>
#include <cmath>

namespace spider::shell {
namespace {

// Sorts a screen into one device kind: a maker naming iOS is judged by its longer side in pixels,
// any other by its diagonal in inches. The kind is cached and the yes-or-no queries compare
// against it, while simulatedDevice() supplies maker strings that steer the same test.
constexpr const char* ANDROID_MAKER = "Android Linux";
constexpr const char* IOS_MAKER = "iOS Apple";

}  // namespace

std::int32_t DeviceInfo::classify(const DeviceFacts& f) {
  if (f.manufacturer.find("iOS") != std::string::npos) {
    // The longer side is used so that turning the device does not change its kind.
    int longer = std::max(f.widthPx, f.heightPx);
    if (longer <= 480) return IPHONE_NON_RETINA;
    if (longer <= 960) return IPHONE_RETINA;
    if (longer <= 1024) return IPAD_NON_RETINA;
    if (longer <= 1136) return IPHONE_5;
    return IPAD_RETINA;
  }
  // The floor also prevents a division by zero when no DPI is reported. A 1280x800 screen at 160
  // measures about 9.4 inches, a tablet; 800x480 at 240 about 3.9, a phone.
  double density = std::max(f.dpi, MIN_ANDROID_DPI);
  double diagonal = std::hypot(double(f.widthPx), double(f.heightPx)) / density;
  return diagonal >= TABLET_DIAGONAL_INCHES ? ANDROID_TABLET : ANDROID_PHONE;
}

std::int32_t DeviceInfo::deviceType() const {
  if (_type < 0) _type = classify(_facts);
  return _type;
}

// Relies on the iOS kinds being numbered below the Android ones.
bool DeviceInfo::isIOS() const { return deviceType() <= IPAD_RETINA; }

bool DeviceInfo::isIpad() const {
  std::int32_t t = deviceType();
  return t == IPAD_NON_RETINA || t == IPAD_RETINA;
}

bool DeviceInfo::isIphone() const {
  std::int32_t t = deviceType();
  return t == IPHONE_NON_RETINA || t == IPHONE_RETINA || t == IPHONE_5;
}

bool DeviceInfo::isRetina() const {
  std::int32_t t = deviceType();
  return t == IPHONE_RETINA || t == IPHONE_5 || t == IPAD_RETINA;
}

double DeviceInfo::androidDiagonalInches() const {
  return std::hypot(double(_facts.widthPx), double(_facts.heightPx)) / std::max(_facts.dpi, MIN_ANDROID_DPI);
}

int DeviceInfo::artScaleFor(double contentScale) { return contentScale >= 1.5 ? 2 : 1; }

DeviceFacts simulatedDevice(const std::string& device, int widthPx, int heightPx, double dpi) {
  bool ios = device == "iphone" || device == "ipad";
  return {ios ? IOS_MAKER : ANDROID_MAKER, widthPx, heightPx, dpi};
}

}  // namespace spider::shell
