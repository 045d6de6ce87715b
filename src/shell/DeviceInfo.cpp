// SPDX-License-Identifier: MIT
// Device classification and the desktop's simulated devices.
#include "shell/DeviceInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace spider::shell {
namespace {

constexpr const char* ANDROID_MAKER = "Android Linux";
constexpr const char* IOS_MAKER = "iOS Apple";

struct Preset {
  const char* name;
  const char* maker;
  int width, height;
  double dpi;
};

// Typical screens of each kind, held landscape.
constexpr Preset PRESETS[] = {
    {"android-phone", ANDROID_MAKER, 1280, 720, 320},   // 4.6 inches
    {"android-tablet", ANDROID_MAKER, 1280, 800, 160},  // 9.4 inches
    {"iphone", IOS_MAKER, 1136, 640, 326},
    {"ipad", IOS_MAKER, 2048, 1536, 264},
};

constexpr int MAX_SIDE = 16384;

}  // namespace

std::int32_t DeviceInfo::classify(const DeviceFacts& f) {
  if (f.manufacturer.find("iOS") != std::string::npos) {
    int longer = std::max(f.widthPx, f.heightPx);
    if (longer <= 480) return IPHONE_NON_RETINA;
    if (longer <= 960) return IPHONE_RETINA;
    if (longer <= 1024) return IPAD_NON_RETINA;
    if (longer <= 1136) return IPHONE_5;
    return IPAD_RETINA;
  }
  double density = std::max(f.dpi, MIN_ANDROID_DPI);
  double diagonal = std::hypot(double(f.widthPx), double(f.heightPx)) / density;
  return diagonal >= TABLET_DIAGONAL_INCHES ? ANDROID_TABLET : ANDROID_PHONE;
}

std::int32_t DeviceInfo::deviceType() const {
  if (_type < 0) _type = classify(_facts);
  return _type;
}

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

std::optional<std::pair<int, int>> parseSize(const std::string& text) {
  std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return std::nullopt;
  auto number = [](const std::string& part) -> int {
    if (part.empty() || part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::atoi(part.c_str());
  };
  int w = number(text.substr(0, x));
  int h = number(text.substr(x + 1));
  if (w < 1 || h < 1 || w > MAX_SIDE || h > MAX_SIDE) return std::nullopt;
  return std::make_pair(w, h);
}

DeviceChoice chooseDevice(const DeviceRequest& request, int windowWidth, int windowHeight, double windowDpi) {
  DeviceChoice choice;
  choice.facts = {ANDROID_MAKER, windowWidth, windowHeight, windowDpi};
  if (!request.device.empty()) {
    const Preset* preset = nullptr;
    for (const Preset& p : PRESETS)
      if (request.device == p.name) preset = &p;
    if (preset) {
      choice.facts = {preset->maker, preset->width, preset->height, preset->dpi};
    } else {
      choice.messages.push_back("--device: unknown device \"" + request.device +
                                "\" (use android-phone, android-tablet, iphone or ipad); using the window");
    }
  }
  if (!request.size.empty()) {
    if (auto size = parseSize(request.size)) {
      choice.facts.widthPx = size->first;
      choice.facts.heightPx = size->second;
    } else {
      choice.messages.push_back("--size: \"" + request.size + "\" is not WIDTHxHEIGHT in pixels (1 to 16384); ignored");
    }
  }
  if (!request.dpi.empty()) {
    char* end = nullptr;
    double dpi = std::strtod(request.dpi.c_str(), &end);
    if (end != request.dpi.c_str() + request.dpi.size() || !(dpi > 0 && dpi <= 2000)) {
      choice.messages.push_back("--dpi: \"" + request.dpi + "\" is not a number of dots per inch (0 to 2000); ignored");
    } else {
      choice.facts.dpi = dpi;
    }
  }
  return choice;
}

}  // namespace spider::shell
