// SPDX-License-Identifier: MIT
// The desktop set of stand-ins is complete. Each stand-in's own tests: the sharing,
// rating and address ones in SocialStandInsTest, analytics and the rest beside them.
#include <gtest/gtest.h>

#include "native/NativeServices.h"

namespace spider::native {
namespace {

TEST(NativeServicesTest, DesktopSetIsComplete) {
  TaskQueue queue;
  DesktopEnvironment env;
  env.post = queue.poster();
  NativeServices s = makeDesktopServices(env);
  EXPECT_TRUE(s.ads && s.share && s.social && s.rating && s.analytics && s.sessions && s.attribution &&
              s.push && s.osVersion && s.urls);
  EXPECT_FALSE(s.urls->open("https://example.test").opened) << "no browser given";
}

}  // namespace
}  // namespace spider::native
