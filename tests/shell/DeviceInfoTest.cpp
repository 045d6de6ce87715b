// SPDX-License-Identifier: MIT
// Device classification: the Android diagonal rule with its DPI floor, every iOS size
// band, and the simulated devices of the command line.
#include <gtest/gtest.h>

#include "shell/DeviceInfo.h"

namespace spider::shell {
namespace {

// The maker's text decides the platform: it is iOS if it contains that word in this spelling.
// "Linux ios-like" in the table below has it in lower case and counts as Android.
constexpr const char* ANDROID = "Android Linux";
constexpr const char* IOS = "iOS Apple";

// One device and what is expected of it. The facts are the maker's text, width, height and dots
// per inch; the fields after them are the answers of DeviceInfo.
struct Case {
  const char* what;
  DeviceFacts facts;
  std::int32_t type;
  bool tablet, ipad, iphone, retina;
  const char* banner;
};

// Android goes by the diagonal in inches, and 6.0 is already a tablet: 1440 x 1080 has a diagonal
// of 1800 pixels, and 1800 / 300 = 6.0. iOS goes by the longer side in pixels, so the rows stand
// in pairs on either side of each step: 480 and 481, 960 and 961, 1024 and 1025, 1136 and 1137.
// The tablet flag and the leaderboard banner belong to Android tablets; an iPad has neither.
const Case CASES[] = {
    // 1440 x 1080 at 300 dpi is exactly 6.0 inches, 1416 x 1062 exactly 5.9.
    {"6.0 inch android", {ANDROID, 1440, 1080, 300}, DeviceInfo::ANDROID_TABLET, true, false, false, false, "iabLeaderboard"},
    {"5.9 inch android", {ANDROID, 1416, 1062, 300}, DeviceInfo::ANDROID_PHONE, false, false, false, false, "banner"},
    {"portrait 6.0 inch", {ANDROID, 1080, 1440, 300}, DeviceInfo::ANDROID_TABLET, true, false, false, false, "iabLeaderboard"},
    // 720 x 540 is 900 px: 5.6 inches at 160 (phone), 7.5 at the reported 120 (tablet).
    {"dpi below 160 taken as 160", {ANDROID, 720, 540, 120}, DeviceInfo::ANDROID_PHONE, false, false, false, false, "banner"},
    {"no dpi reported", {ANDROID, 720, 540, 0}, DeviceInfo::ANDROID_PHONE, false, false, false, false, "banner"},
    {"dpi of exactly 160", {ANDROID, 768, 576, 160}, DeviceInfo::ANDROID_TABLET, true, false, false, false, "iabLeaderboard"},
    {"high dpi phone", {ANDROID, 1920, 1080, 440}, DeviceInfo::ANDROID_PHONE, false, false, false, false, "banner"},
    {"maker text without iOS is Android", {"Linux ios-like", 2048, 1536, 264}, DeviceInfo::ANDROID_TABLET, true, false, false, false, "iabLeaderboard"},
    {"iphone 480", {IOS, 480, 320, 163}, DeviceInfo::IPHONE_NON_RETINA, false, false, true, false, "banner"},
    {"iphone 481", {IOS, 481, 320, 163}, DeviceInfo::IPHONE_RETINA, false, false, true, true, "banner"},
    {"iphone 960", {IOS, 960, 640, 326}, DeviceInfo::IPHONE_RETINA, false, false, true, true, "banner"},
    {"iphone 960 portrait", {IOS, 640, 960, 326}, DeviceInfo::IPHONE_RETINA, false, false, true, true, "banner"},
    {"ipad 961", {IOS, 961, 640, 132}, DeviceInfo::IPAD_NON_RETINA, false, true, false, false, "banner"},
    {"ipad 1024", {IOS, 1024, 768, 132}, DeviceInfo::IPAD_NON_RETINA, false, true, false, false, "banner"},
    {"iphone 5 at 1025", {IOS, 1025, 640, 326}, DeviceInfo::IPHONE_5, false, false, true, true, "banner"},
    {"iphone 5 at 1136", {IOS, 1136, 640, 326}, DeviceInfo::IPHONE_5, false, false, true, true, "banner"},
    {"ipad retina at 1137", {IOS, 1137, 640, 264}, DeviceInfo::IPAD_RETINA, false, true, false, true, "banner"},
    {"ipad retina 2048", {IOS, 2048, 1536, 264}, DeviceInfo::IPAD_RETINA, false, true, false, true, "banner"},
};

TEST(DeviceInfoTest, ClassifiesEveryCase) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    DeviceInfo info(c.facts);
    EXPECT_EQ(info.deviceType(), c.type);
    // Relies on the numbering of the types: the iOS ones run up to IPAD_RETINA and the Android
    // ones come after it. A new type must be put on the right side of that constant.
    bool ios = c.type <= DeviceInfo::IPAD_RETINA;
    EXPECT_EQ(info.isIOS(), ios);
    // Exactly one of the two platforms is true for every device.
    EXPECT_EQ(info.isAndroid(), !ios);
    EXPECT_EQ(info.isTablet(), c.tablet);
    EXPECT_EQ(info.isIpad(), c.ipad);
    EXPECT_EQ(info.isIphone(), c.iphone);
    EXPECT_EQ(info.isRetina(), c.retina);
    EXPECT_STREQ(info.bannerSize(), c.banner);
  }
}

TEST(DeviceInfoTest, ArtScaleFollowsContentScale) {
  EXPECT_EQ(DeviceInfo::artScaleFor(1.0), 1);
  EXPECT_EQ(DeviceInfo::artScaleFor(1.49), 1);
  EXPECT_EQ(DeviceInfo::artScaleFor(1.5), 2);
  EXPECT_EQ(DeviceInfo::artScaleFor(2.0), 2);
}

TEST(DeviceInfoTest, SimulatedDevices) {
  struct Sim {
    const char* device;
    int w, h, dpi;
    std::int32_t type;
  };
  // The device name selects the maker, and size and density then decide the type by the same rules
  // as for a real device. 1280 x 800 has a diagonal of 1509 pixels: 9.4 inches at 160 dpi is a
  // tablet, 4.7 inches at 320 a phone.
  const Sim sims[] = {
      {"", 1280, 800, 160, DeviceInfo::ANDROID_TABLET},  // a plain window: 9.4 inches at 160
      {"", 1280, 800, 320, DeviceInfo::ANDROID_PHONE},   // the same window on a dense screen
      {"android-phone", 1280, 720, 320, DeviceInfo::ANDROID_PHONE},
      {"android-phone", 1440, 1080, 300, DeviceInfo::ANDROID_TABLET},  // the size decides
      {"iphone", 1136, 640, 326, DeviceInfo::IPHONE_5},
      {"iphone", 960, 640, 326, DeviceInfo::IPHONE_RETINA},
      {"ipad", 1024, 768, 132, DeviceInfo::IPAD_NON_RETINA},
      {"ipad", 2048, 1536, 264, DeviceInfo::IPAD_RETINA},
  };
  for (const Sim& s : sims) {
    SCOPED_TRACE(std::string(s.device) + " " + std::to_string(s.w) + "x" + std::to_string(s.h));
    // Goes through simulatedDevice and DeviceInfo together, so a wrong maker text from the first
    // would show up as a wrong type here.
    EXPECT_EQ(DeviceInfo(simulatedDevice(s.device, s.w, s.h, s.dpi)).deviceType(), s.type);
  }
}

}  // namespace
}  // namespace spider::shell
