// SPDX-License-Identifier: MIT
// Where the program looks for its assets without --assets: beside itself in a build
// tree, else where an install put them for it.
#include <gtest/gtest.h>

#include <set>

#include "app/AppOptions.h"

namespace spider::app {
namespace {

TEST(AppOptions, AssetsBesideTheProgramElseWhereAnInstallPutsThem) {
  struct Case {
    const char* name;
    std::set<std::string> directories;
    const char* program;
    const char* expected;
  };
  const Case cases[] = {
      {"a build tree", {"/src/build/assets"}, "/src/build/spider", "/src/build/assets"},
      {"an install", {"/usr/share/spider-tarvenko/assets"}, "/usr/bin/spider",
       "/usr/bin/../share/spider-tarvenko/assets"},
      {"a prefix of its own", {"/opt/x/share/spider-tarvenko/assets"}, "/opt/x/bin/spider",
       "/opt/x/bin/../share/spider-tarvenko/assets"},
      {"both: the one beside wins", {"/p/bin/assets", "/p/share/spider-tarvenko/assets"}, "/p/bin/spider",
       "/p/bin/assets"},
      {"neither: beside, for the message", {}, "/nowhere/spider", "/nowhere/assets"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto isDirectory = [&c](const std::string& path) {
      // "/usr/bin/../share" names "/usr/share".
      std::string normal = path;
      for (std::size_t at; (at = normal.find("/bin/../")) != std::string::npos;) normal.replace(at, 8, "/");
      return c.directories.count(normal) > 0;
    };
    EXPECT_EQ(defaultAssetRoot(c.program, isDirectory), c.expected);
  }
}

TEST(AppOptions, DealAndVersion) {
  auto parse = [](std::vector<std::string> args) { return parseCommandLine(args, "/x/spider", "", "/home/p"); };
  EXPECT_EQ(parse({"--deal", "0"}).options.deal, 0u);
  EXPECT_EQ(parse({"--deal", "2147483647"}).options.deal, 2147483647u);
  for (const char* bad : {"-1", "abc", "2147483648", "12x", " 5", "99999999999999"}) {
    SCOPED_TRACE(bad);
    const ParseResult r = parse({"--deal", bad});
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("--deal needs a deal number"), std::string::npos) << r.error;
  }
  EXPECT_TRUE(parse({"--version"}).options.version);
  EXPECT_TRUE(parse({"--headless", "--version"}).ok()) << "--version needs no script";
  EXPECT_FALSE(parse({}).options.sizeGiven);
  EXPECT_TRUE(parse({"--size", "800x600"}).options.sizeGiven);
  EXPECT_TRUE(parse({"--device", "ipad"}).options.sizeGiven);
}

}  // namespace
}  // namespace spider::app
