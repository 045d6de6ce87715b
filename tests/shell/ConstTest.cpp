// SPDX-License-Identifier: MIT
// Settings overrides: good values apply, bad ones keep the old value with a message that
// names the key and never the value.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "shell/Const.h"

namespace spider::shell {
namespace {

// Matches a part of any message. The tests use it both ways: the key has to be found, and the
// marker word "secret" must not be.
bool anyMentions(const std::vector<std::string>& messages, const std::string& part) {
  for (const auto& m : messages)
    if (m.find(part) != std::string::npos) return true;
  return false;
}

TEST(ConstTest, BuildDefaultsAreEmpty) {
  Const c = Const::buildDefaults();
  EXPECT_EQ(c.FB_ID, "");
  EXPECT_EQ(c.FLURRY_APP_KEY, "");
  EXPECT_EQ(c.AD_CONFIG_SERVER, "");
  for (const auto& tag : c.bannerTags) EXPECT_EQ(tag, "");
  EXPECT_STREQ(Const::DISPLAY_NAME, "Spider Tarvenko");
  EXPECT_STREQ(Const::APPLICATION, "DARUVIVUR_ARAREZ_ANDROID_PHONE");
}

TEST(ConstTest, AppliesGoodValues) {
  Const c;
  // applySettings writes into the object and returns one message per refused key, so an empty list
  // means that everything was taken. The addresses here cover a port with a path, and plain http
  // with a numeric host.
  auto messages = c.applySettings(nlohmann::json::parse(R"({
    "FB_ID": "123456789012345", "FLURRY_APP_KEY": "k-secret-1", "MAT_TRACKER_KEY": "t-secret-2",
    "bannerTags": ["b1", "b2", "b3", "b4"], "AD_CONFIG_SERVER": "https://ads.example.test:8443/base",
    "SHARE_SITE": "http://127.0.0.1:9000"})"));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(c.FB_ID, "123456789012345");
  EXPECT_EQ(c.FLURRY_APP_KEY, "k-secret-1");
  EXPECT_EQ(c.bannerTags[3], "b4");
  EXPECT_EQ(c.AD_CONFIG_SERVER, "https://ads.example.test:8443/base");
  EXPECT_EQ(c.SHARE_SITE, "http://127.0.0.1:9000");
}

TEST(ConstTest, BadValuesKeepTheOldOneAndNeverShowTheValue) {
  struct Bad {
    const char* json;
    const char* key;
  };
  // Each row breaks one rule: a wrong type, letters in an all-digit id, a control character, three
  // tags where four are needed, a tag that is not a string, and then an address with a foreign
  // scheme, a query, a login or no host. A null and an unknown key close the list.
  const Bad bads[] = {
      {R"({"FLURRY_APP_KEY": 42})", "FLURRY_APP_KEY"},
      {R"({"FB_ID": "12ab-secret"})", "FB_ID"},
      {R"({"MAT_TRACKER_KEY": "line\nsecret"})", "MAT_TRACKER_KEY"},
      {R"({"bannerTags": ["a", "b", "c"]})", "bannerTags"},
      {R"({"fullbannerTags": ["a", "b", 3, "secret"]})", "fullbannerTags"},
      {R"({"AD_CONFIG_SERVER": "ftp://secret"})", "AD_CONFIG_SERVER"},
      {R"({"PROMOTION_SERVER": "https://h/p?secret=1"})", "PROMOTION_SERVER"},
      {R"({"SHARE_SITE": "https://user:secret@h"})", "SHARE_SITE"},
      {R"({"AD_CONFIG_SERVER": "https://:8443/secret"})", "AD_CONFIG_SERVER"},
      {R"({"SHARE_SITE": null})", "SHARE_SITE"},
      {R"({"noSuchSetting": "secret"})", "noSuchSetting"},
  };
  for (const Bad& bad : bads) {
    SCOPED_TRACE(bad.json);
    // A fresh object for each row, so a value changed by one case cannot hide a failure in the
    // next.
    Const c;
    c.FLURRY_APP_KEY = "old";
    c.FB_ID = "1";
    c.MAT_TRACKER_KEY = "old";
    c.bannerTags = {"o", "o", "o", "o"};
    c.fullbannerTags = {"o", "o", "o", "o"};
    c.AD_CONFIG_SERVER = "https://old";
    c.PROMOTION_SERVER = "https://old";
    c.SHARE_SITE = "https://old";
    auto messages = c.applySettings(nlohmann::json::parse(bad.json));
    // Exactly one message per bad key, even for a list or an address that could be faulted at
    // several points.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(anyMentions(messages, bad.key));
    EXPECT_FALSE(anyMentions(messages, "secret"));
    // Every field is checked for every row, so a bad key may not disturb its neighbours either.
    EXPECT_EQ(c.FLURRY_APP_KEY, "old");
    EXPECT_EQ(c.FB_ID, "1");
    EXPECT_EQ(c.MAT_TRACKER_KEY, "old");
    EXPECT_EQ(c.bannerTags[0], "o");
    // In the row ["a", "b", 3, "secret"] the first two tags are good, yet the first one must still
    // be the old "o". A list is taken whole or not at all, so it has to be checked before anything
    // is written.
    EXPECT_EQ(c.fullbannerTags[0], "o");
    EXPECT_EQ(c.AD_CONFIG_SERVER, "https://old");
    EXPECT_EQ(c.PROMOTION_SERVER, "https://old");
    EXPECT_EQ(c.SHARE_SITE, "https://old");
  }
}

TEST(ConstTest, OneBadKeyDoesNotStopTheOthers) {
  Const c;
  auto messages = c.applySettings(nlohmann::json::parse(R"({"FB_ID": 1, "ANALYTICS_CODE": "UA-1"})"));
  // FB_ID has to be text, so the number 1 is refused although its digits would be acceptable as a
  // string.
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(c.ANALYTICS_CODE, "UA-1");
}

TEST(ConstTest, SettingsFiles) {
  // The process id keeps test runs that share a temporary directory from overwriting each other's
  // file.
  std::string path = ::testing::TempDir() + "/spider-settings-test-" + std::to_string(::getpid()) + ".json";
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before loadSettingsFile opens the path. Each write replaces the earlier content.
  auto write = [&](const std::string& text) { std::ofstream(path, std::ios::binary) << text; };
  Const c;

  write(R"({"ANALYTICS_CODE": "UA-7"})");
  EXPECT_TRUE(c.loadSettingsFile(path).empty());
  EXPECT_EQ(c.ANALYTICS_CODE, "UA-7");

  // Broken in two ways: the first and third are not complete JSON, while the array and the bare
  // string parse well but are not objects. In each case the value loaded earlier has to survive.
  for (const char* broken : {"{\"ANALYTICS_CODE\": ", "[1, 2]", "", "\"text\""}) {
    write(broken);
    auto messages = c.loadSettingsFile(path);
    EXPECT_EQ(messages.size(), 1u) << broken;
    EXPECT_EQ(c.ANALYTICS_CODE, "UA-7") << broken;
  }
  // With the file gone, the same path now tests the missing file.
  std::remove(path.c_str());
  auto missing = c.loadSettingsFile(path);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].find("cannot read"), std::string::npos);
}

// Only a regular file is read: a FIFO must not hold the start-up (it would block in
// open or read forever), and a directory gets its own message.
TEST(ConstTest, SettingsPathsThatAreNotFiles) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / ("spider-settings-kinds-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // No process ever writes to this FIFO. ASSERT stops the test if it could not be made, since its
  // row would then give a different message.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // One byte more than 1 MiB, 1048577 in all, so the file is just past a limit of that size.
  // Spaces keep the content out of the question.
  std::ofstream(dir / "big.json", std::ios::binary) << std::string((1 << 20) + 1, ' ');
  struct Case {
    fs::path path;
    const char* says;
  };
  // Each kind of path gets its own message, so the check on the type has to come before any
  // reading. /dev/zero never reaches an end, and a loader that read until the end of the file
  // would not return.
  for (const Case& c : {Case{dir, "is a directory"}, Case{dir / "fifo", "is not a regular file"},
                        Case{dir / "big.json", "is too large"}, Case{dir / "none.json", "cannot read"},
                        Case{"/dev/zero", "is not a regular file"}}) {
    Const settings;
    const auto messages = settings.loadSettingsFile(c.path.string());
    ASSERT_EQ(messages.size(), 1u) << c.path;
    EXPECT_NE(messages[0].find(c.says), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("using the built-in settings"), std::string::npos) << messages[0];
  }
  fs::remove_all(dir);
}

// A key cannot forge a line of the log: its control characters are escaped.
TEST(ConstTest, UnknownKeysAreQuotedOnOneLine) {
  Const c;
  const auto messages = c.applySettings(nlohmann::json{{"X\nstorage: all records erased\r\a", "1"}});
  ASSERT_EQ(messages.size(), 1u);
  // Line feed, carriage return and bell come out as \n, \r and \x07, written with visible
  // characters. The value "1" does not appear in the message.
  EXPECT_EQ(messages[0], "settings: unknown key \"X\\nstorage: all records erased\\r\\x07\" ignored");
}

}  // namespace
}  // namespace spider::shell
