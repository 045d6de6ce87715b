// SPDX-License-Identifier: MIT
// The stand-ins of analytics, attribution, push and the OS version: hits become lines of
// the data directory's hit file, which rotates past its cap; nothing is written without
// a property id or a tracker id and key; the key reaches neither the file nor the log; a
// directory that takes no files drops the hits with one line; push says it is
// unsupported; the OS version is the kernel's.
#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "HitFileTesting.h"
#include "base/Trace.h"
#include "native/DesktopAnalytics.h"
#include "native/DesktopOSVersion.h"
#include "native/DesktopPush.h"
#include "native/HitFile.h"

namespace spider::native {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::hitLines;
using testing::readAll;

// A directory for the hit file, named after it.
struct HitDir : testing::TempDir {
  HitDir() : TempDir("spider_hits_") {}
  // The default is the name HitFile itself uses, so dir.file() is the path the services write to.
  // The call has to be qualified: this function hides the base one, and a plain file(name) would
  // call itself without end.
  std::string file(const std::string& name = HitFile::FILE_NAME) const { return TempDir::file(name); }
};

// The search goes on one character after the last match, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(HitFileTest, EachHitIsOneLineWithItsFields) {
  HitDir dir;
  // A fixed clock makes the time field comparable as text. The fraction .25 is exact in binary, so
  // the milliseconds come out as 250 with no rounding.
  HitFile file(dir.path.string(), HitFile::DEFAULT_CAP, [] { return 1700000000.25; });
  EXPECT_EQ(HitFile::isoTime(1700000000.25), "2023-11-14T22:13:20.250Z");
  ASSERT_TRUE(file.append("UA-1", "screenview", "MainMenuView", nullptr, nullptr));
  // The label carries a quote and a line break, the characters that would split or spoil a line if
  // written raw. The last argument adds fields beyond the fixed ones.
  ASSERT_TRUE(file.append("UA-1", "event", "tap", 3, "row \"2\"\n", {{"category", "table"}}));
  const std::vector<json> lines = hitLines(dir.file());
  ASSERT_EQ(lines.size(), 2u);
  // Comparing the whole object also catches an extra field, and shows that a missing value or
  // label is written as null, not left out.
  EXPECT_EQ(lines[0], json({{"time", "2023-11-14T22:13:20.250Z"},
                            {"property", "UA-1"},
                            {"kind", "screenview"},
                            {"name", "MainMenuView"},
                            {"value", nullptr},
                            {"label", nullptr}}));
  // nlohmann::json sorts the keys of a parsed object, so field order can be seen only in the raw
  // bytes. The prefix runs up to and including the key "name", 79 characters.
  EXPECT_EQ(readAll(dir.file()).substr(0, 79),
            R"({"time":"2023-11-14T22:13:20.250Z","property":"UA-1","kind":"screenview","name")")
      << "the fields in the order a reader expects";
  EXPECT_EQ(lines[1]["label"], "row \"2\"\n") << "quotes and line breaks stay inside the one line";
  EXPECT_EQ(lines[1]["value"], 3);
  EXPECT_EQ(lines[1]["category"], "table");
  // The mask leaves the nine permission bits, and equality demands exactly read and write for the
  // owner, with no bit for group or others.
  EXPECT_EQ(fs::status(dir.file()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
      << "the player's data is the player's alone";
}

TEST(HitFileTest, PastOneMegabyteTheFileRotatesToOneOlderFile) {
  HitDir dir;
  HitFile file(dir.path.string());
  int rotations = 0;
  std::uintmax_t lastSize = 0;
  int n = 0;
  // Until the second rotation: the first .1 is replaced, never joined by a .2.
  while (rotations < 2) {
    // The names count up from hit-0 without a gap, which lets the end of the test work out which
    // hits were kept.
    ASSERT_TRUE(file.append("UA-1", "screenview", "hit-" + std::to_string(n++), nullptr, nullptr));
    const std::uintmax_t size = fs::file_size(dir.file());
    // Appending only makes a file longer, so a smaller size than after the previous hit means that
    // a new file was begun.
    if (size < lastSize) ++rotations;
    lastSize = size;
    // Bounds the loop: if the cap were not honoured, the size would not drop and the test would
    // write on without end.
    ASSERT_LT(n, 100000) << "never rotated";
  }
  const std::string older = dir.file() + ".1";
  ASSERT_TRUE(fs::exists(older));
  EXPECT_FALSE(fs::exists(dir.file() + ".2"));
  EXPECT_LE(fs::file_size(older), HitFile::DEFAULT_CAP);
  // A line here is about 120 bytes. Rotation is due only when the next line no longer fits, so the
  // space left over must be smaller than one line, and 200 leaves some margin.
  EXPECT_GT(fs::file_size(older), HitFile::DEFAULT_CAP - 200) << "filled up to the cap";
  EXPECT_LE(fs::file_size(dir.file()), HitFile::DEFAULT_CAP);

  // The two files hold the newest hits without a gap, the current one the latest.
  std::vector<json> lines = hitLines(older);
  // The older file was read first, so appending the current one puts the hits in the order they
  // were written.
  for (const json& hit : hitLines(dir.file())) lines.push_back(hit);
  ASSERT_FALSE(lines.empty());
  // n hits were written and the last lines.size() of them should remain. With 20000 written and
  // 12000 kept, the oldest kept one would be hit-8000.
  const int first = n - static_cast<int>(lines.size());
  EXPECT_GT(first, 0) << "the first file's hits are gone";
  // Consecutive names from first to n - 1 prove that rotation neither lost nor repeated a hit at
  // the seam between the two files.
  for (std::size_t i = 0; i < lines.size(); ++i)
    ASSERT_EQ(lines[i]["name"], "hit-" + std::to_string(first + static_cast<int>(i)));
}

TEST(HitFileTest, ADirectoryThatTakesNoFileDropsHitsWithOneLogLine) {
  HitDir dir;
  // The temporary stream closes at the end of the statement and leaves a regular file, so no
  // directory can be made below that path.
  std::ofstream(dir.file("plain-file")) << "x";
  // A directory already holds the hit file's own name, so the parent exists but opening the file
  // for writing fails.
  fs::create_directories(dir.path / "blocked" / HitFile::FILE_NAME);
  struct Case {
    const char* what;
    std::string directory;
  };
  const Case cases[] = {
      {"a file where the directory should be", dir.file("plain-file") + "/data"},
      {"a directory where the file should be", (dir.path / "blocked").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture and a new HitFile for each case, so the single log line is counted per file
    // object and not over the whole test.
    TraceCapture log;
    HitFile file(c.directory);
    // Each failed append returns false and adds to dropped(), but only one of the five may log; a
    // full log would be the price of a broken directory otherwise.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(file.append("UA-1", "screenview", "MainMenuView", nullptr, nullptr));
    EXPECT_EQ(file.dropped(), 5);
    EXPECT_EQ(countOf(log.text(), "analytics file:"), 1u) << log.text();
    EXPECT_TRUE(log.contains("hits are dropped")) << log.text();
  }
}

TEST(HitFileTest, AMissingDirectoryIsMadeForTheFirstHit) {
  HitDir dir;
  // Two levels are missing, so making just the last one would not be enough.
  HitFile file((dir.path / "new" / "data").string());
  ASSERT_TRUE(file.append("UA-1", "screenview", "init", nullptr, nullptr));
  EXPECT_EQ(hitLines(file.path()).size(), 1u);
}

TEST(AnalyticsStandInTest, KeepsHitsOnlyWithATrackerAndSaysWhereTheyGo) {
  HitDir dir;
  auto file = std::make_shared<HitFile>(dir.path.string());
  DesktopAnalyticsService analytics(file);
  TraceCapture log;
  EXPECT_TRUE(analytics.isSupported());
  analytics.screenView("before any tracker");
  // The refused id must leave the service without a tracker, so the screen view that follows is
  // dropped like the one before it.
  EXPECT_FALSE(analytics.openTracker(""));
  analytics.screenView("no property id");
  EXPECT_FALSE(fs::exists(dir.file())) << "nothing is written without a property id";

  ASSERT_TRUE(analytics.openTracker("UA-77"));
  // Name and version are set once and then expected in all four hits, as the fields app and
  // version.
  analytics.setAppName("Spider Tarvenko");
  analytics.setAppVersion("1.0.0");
  analytics.screenView("init");
  // The first argument becomes the category field and the second the hit's name. The absent number
  // is written as a null value, while "first" becomes the label.
  analytics.event("table", "deal", std::nullopt, std::string("first"));
  // Here the category is load, the 250 becomes the value and the optional third argument, assets,
  // becomes the name.
  analytics.timing("load", 250, std::string("assets"), std::nullopt);
  analytics.exception("SAVE - disk full", true);
  const std::vector<json> lines = hitLines(dir.file());
  ASSERT_EQ(lines.size(), 4u);
  struct Expected {
    const char* kind;
    // Held as json so that nullptr compares equal to a written null; the fields that only some
    // kinds have are checked after the loop.
    json name, value, label;
  };
  const Expected expected[] = {{"screenview", "init", nullptr, nullptr},
                               {"event", "deal", nullptr, "first"},
                               {"timing", "assets", 250, nullptr},
                               {"exception", "SAVE - disk full", nullptr, nullptr}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(expected[i].kind);
    EXPECT_EQ(lines[i]["property"], "UA-77");
    EXPECT_EQ(lines[i]["kind"], expected[i].kind);
    EXPECT_EQ(lines[i]["name"], expected[i].name);
    EXPECT_EQ(lines[i]["value"], expected[i].value);
    EXPECT_EQ(lines[i]["label"], expected[i].label);
    EXPECT_EQ(lines[i]["app"], "Spider Tarvenko");
    EXPECT_EQ(lines[i]["version"], "1.0.0");
  }
  EXPECT_EQ(lines[1]["category"], "table");
  EXPECT_EQ(lines[2]["category"], "load");
  EXPECT_EQ(lines[3]["fatal"], true);
  EXPECT_TRUE(log.contains(dir.file())) << "the log says where the hits are kept";
  // The path may be logged but the property id may not, even though it stands in each line of the
  // file.
  EXPECT_FALSE(log.contains("UA-77"));

  // An empty directory string means there is no place for a file. The service then reports itself
  // unsupported and refuses an id that was good above.
  DesktopAnalyticsService nowhere(std::make_shared<HitFile>(""));
  EXPECT_FALSE(nowhere.isSupported()) << "no data directory, nowhere to keep hits";
  EXPECT_FALSE(nowhere.openTracker("UA-77"));
}

TEST(AttributionStandInTest, TheInstallOnceThenASessionEachStartAndNeverTheKey) {
  HitDir dir;
  // A string unlikely to turn up by chance, so that finding it in a file or in the log can only
  // mean that the key leaked.
  const std::string KEY = "key-9f8e7d-secret";
  TraceCapture log;
  {
    DesktopAttributionService refused(std::make_shared<HitFile>(dir.path.string()));
    EXPECT_FALSE(refused.init("advertiser-42", ""));
    EXPECT_FALSE(refused.init("", KEY));
    // Both inits failed, so this must do nothing. The directory is checked rather than the hit
    // file, because an install marker left behind would also be wrong.
    refused.measureSession();
    EXPECT_TRUE(fs::is_empty(dir.path)) << "nothing at all is written without an id and a key";
  }
  // Each round builds a new service over the same directory, as a new start of the program would.
  // Only what is on disk passes from one round to the next.
  for (int start = 0; start < 2; ++start) {
    DesktopAttributionService attribution(std::make_shared<HitFile>(dir.path.string()));
    EXPECT_FALSE(attribution.advertisingIdentifier().has_value());
    ASSERT_TRUE(attribution.init("advertiser-42", KEY));
    attribution.measureSession();
  }
  std::vector<std::string> kinds;
  for (const json& hit : hitLines(dir.file())) {
    kinds.push_back(hit["kind"]);
    EXPECT_EQ(hit["property"], "advertiser-42");
  }
  // The first start writes install and session, the second finds the install file and writes just
  // a session, which makes three hits.
  EXPECT_EQ(kinds, (std::vector<std::string>{"install", "session", "session"}));
  EXPECT_TRUE(fs::exists(dir.path / DesktopAttributionService::INSTALL_FILE));
  // Looks through all files in the directory, so the install file is searched for the key as well
  // as the hits.
  for (const auto& entry : fs::directory_iterator(dir.path))
    EXPECT_EQ(readAll(entry.path().string()).find(KEY), std::string::npos) << entry.path();
  EXPECT_FALSE(log.contains(KEY));
  EXPECT_FALSE(log.contains("advertiser-42"));
}

TEST(PushStandInTest, UnsupportedAndARegistrationAskedAnywayIsRefusedLater) {
  TaskQueue queue;
  DesktopPushService push(queue.poster());
  EXPECT_FALSE(push.isSupported());
  std::string refused;
  bool registered = false;
  // The lambdas write to locals of this test, which outlive the queue.run() below. The third
  // callback is left unset.
  push.setListener(
      {[&](const std::string&) { registered = true; }, [&](const std::string& e) { refused = e; }, nullptr});
  push.registerForPush();
  // Refusing inside registerForPush would call the listener before the caller has got control
  // back; the refusal has to wait for the queue.
  EXPECT_TRUE(refused.empty()) << "answers come after the call";
  queue.run();
  EXPECT_EQ(refused, DesktopPushService::NO_SERVICE);
  EXPECT_FALSE(registered);
}

TEST(OSVersionStandInTest, TheKernelsReleaseInBothFormsOnlyOnSimulatedIos) {
  EXPECT_FALSE(DesktopOSVersion(false).isSupported());
  DesktopOSVersion ios(true);
  EXPECT_TRUE(ios.isSupported());
  // The expected release is read from the running kernel, so the test does not depend on the
  // machine. The table below then pins numberOf on fixed strings.
  struct utsname name {};
  ASSERT_EQ(uname(&name), 0);
  EXPECT_EQ(ios.versionAsString(), name.release);
  EXPECT_EQ(ios.versionAsNumber(), DesktopOSVersion::numberOf(name.release));
  EXPECT_GT(ios.versionAsNumber(), 0);

  const std::pair<const char*, double> numbers[] = {{"6.1.0-13-amd64", 6.1},
                                                    {"5.15.90.1-microsoft", 5.15},
                                                    {"10.2.3", 10.2},
                                                    {"6", 6},
                                                    {"6.x", 6},
                                                    {"generic", 0},
                                                    {"", 0},
                                                    {".5", 0}};
  for (const auto& [release, number] : numbers)
    EXPECT_DOUBLE_EQ(DesktopOSVersion::numberOf(release), number) << release;
}

}  // namespace
}  // namespace spider::native
