// SPDX-License-Identifier: MIT
// Where the program looks for its assets without --assets: beside itself in a build
// tree, else where an install put them for it; where its data goes without --data-dir.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <set>

#include "app/AppOptions.h"

namespace spider::app {
namespace {

// The directories of each case replace the file system, so no install is needed. The result is
// compared as spelled, with its "/bin/../" left in.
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
      // Each round replaces the eight characters of "/bin/../" with one slash:
      // "/usr/bin/../share/spider-tarvenko/assets" becomes "/usr/share/spider-tarvenko/assets",
      // which is the form the set holds. The loop ends when no such piece is left.
      for (std::size_t at; (at = normal.find("/bin/../")) != std::string::npos;) normal.replace(at, 8, "/");
      return c.directories.count(normal) > 0;
    };
    EXPECT_EQ(defaultAssetRoot(c.program, isDirectory), c.expected);
  }
}

TEST(AppOptions, DealAndVersion) {
  // Program path, empty XDG value and home stay fixed, so only the arguments decide the result.
  auto parse = [](std::vector<std::string> args) { return parseCommandLine(args, "/x/spider", "", "/home/p"); };
  EXPECT_EQ(parse({"--deal", "0"}).options.deal, 0u);
  EXPECT_EQ(parse({"--deal", "2147483647"}).options.deal, 2147483647u);
  // 2147483647 is the largest deal accepted, and 2147483648 is one too many. Trailing letters and
  // a leading blank are refused too, so the whole argument must be digits, and the last value
  // would not fit 32 bits at all.
  for (const char* bad : {"-1", "abc", "2147483648", "12x", " 5", "99999999999999"}) {
    SCOPED_TRACE(bad);
    const ParseResult r = parse({"--deal", bad});
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("--deal needs a deal number"), std::string::npos) << r.error;
  }
  EXPECT_TRUE(parse({"--version"}).options.version);
  EXPECT_TRUE(parse({"--headless", "--version"}).ok()) << "--version needs no script";
  // Set by --size as well as by --device, but not by the default size.
  EXPECT_FALSE(parse({}).options.sizeGiven);
  EXPECT_TRUE(parse({"--size", "800x600"}).options.sizeGiven);
  EXPECT_TRUE(parse({"--device", "ipad"}).options.sizeGiven);
}

// The data directory by the environment, and never the current directory: without HOME
// the password database names the home.
TEST(AppOptions, DataDirectoryFromTheEnvironment) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* dataDir;
  };
  // An XDG value counts only when it is an absolute path; "relative" is passed over in favour of
  // the home. With neither there is no directory, and the result is empty rather than a relative
  // path.
  for (const Case& c : {Case{"/xdg", "/home/p", "/xdg/spider-tarvenko"},
                        Case{"", "/home/p", "/home/p/.local/share/spider-tarvenko"},
                        Case{"relative", "/home/p", "/home/p/.local/share/spider-tarvenko"},
                        Case{"", "", ""}}) {
    SCOPED_TRACE(std::string(c.xdg) + " " + c.home);
    EXPECT_EQ(parseCommandLine({}, "/x/spider", c.xdg, c.home).options.dataDir, c.dataDir);
  }
  // A directory given by hand is taken as it is, with no program name added and no home needed.
  EXPECT_EQ(parseCommandLine({"--data-dir", "/d"}, "/x/spider", "", "").options.dataDir, "/d");

  EXPECT_EQ(userHome("/home/p"), "/home/p");
  const passwd* me = ::getpwuid(::getuid());
  ASSERT_NE(me, nullptr);
  // A null pointer and an empty string both count as unset and lead to the password database.
  for (const char* unset : {static_cast<const char*>(nullptr), ""}) EXPECT_EQ(userHome(unset), me->pw_dir);
}

}  // namespace
}  // namespace spider::app
