// SPDX-License-Identifier: MIT
// Data directory choice and the unusable-directory fallback.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/DataDirectory.h"

namespace spider::app {
namespace {

// An option that is not empty wins and is used unchanged. After it comes an absolute XDG path with
// the program's name added, then the home with ".local/share" and the name. Empty strings count as
// absent at each step, and with no source left the choice is an empty path.
TEST(DataDirectoryTest, ChoosesByPrecedence) {
  EXPECT_EQ(DataDirectory::choose(std::string("/d"), "/x", "/h"), "/d");
  EXPECT_EQ(DataDirectory::choose(std::nullopt, "/x", "/h"), "/x/spider-tarvenko");
  EXPECT_EQ(DataDirectory::choose(std::string(""), "/x", "/h"), "/x/spider-tarvenko");
  EXPECT_EQ(DataDirectory::choose(std::nullopt, nullptr, "/h"), "/h/.local/share/spider-tarvenko");
  EXPECT_EQ(DataDirectory::choose(std::nullopt, "", "/h"), "/h/.local/share/spider-tarvenko");
  EXPECT_EQ(DataDirectory::choose(std::nullopt, "relative", "/h"), "/h/.local/share/spider-tarvenko");
  EXPECT_EQ(DataDirectory::choose(std::nullopt, nullptr, nullptr), "");
}

class DataDirectoryFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test runs at the same time apart; the removal below clears what an
    // earlier process with that number may have left.
    _root = ::testing::TempDir() + "/spider-datadir-" + std::to_string(getpid());
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root);
  }
  void TearDown() override {
    // Owner rights come back first, since a directory without write permission cannot be emptied.
    std::filesystem::permissions(_root, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(_root);
  }
  std::string _root;
};

TEST_F(DataDirectoryFiles, CreatesMissingDirectories) {
  // The parent exists but "spider-tarvenko" below it does not, so resolve() has to create it to
  // become usable.
  DataDirectory d = DataDirectory::resolve(std::nullopt, _root.c_str(), "/nonexistent");
  EXPECT_TRUE(d.usable) << d.message;
  EXPECT_EQ(d.path, _root + "/spider-tarvenko");
  EXPECT_TRUE(std::filesystem::is_directory(d.path));
  EXPECT_TRUE(std::filesystem::is_empty(d.path));  // the write probe is cleaned up
}

TEST_F(DataDirectoryFiles, UnusableDirectoriesSayWhy) {
  std::string file = _root + "/plain-file";
  std::ofstream(file) << "x";
  std::string locked = _root + "/locked";
  std::filesystem::create_directories(locked);
  // Mode 0500 lets the owner list and enter the directory but not write in it, so it exists and
  // still fails the check.
  chmod(locked.c_str(), 0500);
  bool root = geteuid() == 0;  // root writes anywhere; skip the permission case then

  struct Bad {
    std::string path;
    const char* why;
  };
  // A path below a plain file cannot be created because its parent is no directory; this holds for
  // root too, unlike the two permission cases.
  std::vector<Bad> bads = {{file, "not a directory"}, {file + "/below", "cannot be created"}};
  if (!root) bads.push_back({locked, "not readable and writable"});
  if (!root) bads.push_back({locked + "/inner", "cannot be created"});
  for (const Bad& bad : bads) {
    SCOPED_TRACE(bad.path);
    // check() takes the path as given, with no choice among the option, XDG and home.
    DataDirectory d = DataDirectory::check(bad.path);
    EXPECT_FALSE(d.usable);
    EXPECT_NE(d.message.find(bad.why), std::string::npos) << d.message;
    EXPECT_NE(d.message.find("defaults in memory"), std::string::npos);
  }
  // TearDown resets the mode of _root alone, so this one is put back here.
  chmod(locked.c_str(), 0700);
}

// choose() yields an empty path here, which resolve() must report with a message instead of using
// it as a directory.
TEST(DataDirectoryTest, NoHomeAtAllIsUnusable) {
  DataDirectory d = DataDirectory::resolve(std::nullopt, nullptr, nullptr);
  EXPECT_FALSE(d.usable);
  EXPECT_FALSE(d.message.empty());
}

// One copy of the game per data directory: the lock is the directory's own, so holding it
// makes no file, and it is free again once its holder goes.
TEST(DataDirectoryLockTest, KeepsTheDirectoryToOneCopy) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("spider-lock-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(path);
  {
    // The path was just removed, so acquiring the lock also creates the directory.
    DataDirectoryLock first = DataDirectoryLock::acquire(path);
    ASSERT_EQ(first.result(), DataDirectoryLock::Result::Held) << first.message();
    EXPECT_TRUE(first.message().empty());
    // Asked for within the same process, so the lock has to belong to its holder object and not to
    // the process as a whole.
    DataDirectoryLock second = DataDirectoryLock::acquire(path);
    EXPECT_EQ(second.result(), DataDirectoryLock::Result::Busy);
    EXPECT_EQ(second.message(), "another copy of the game is using " + path);
    // A lock moved along stays held.
    DataDirectoryLock moved = std::move(first);
    // If the object moved from still owned the lock, or the move had dropped it, this attempt
    // would succeed.
    EXPECT_EQ(DataDirectoryLock::acquire(path).result(), DataDirectoryLock::Result::Busy);
    EXPECT_TRUE(std::filesystem::is_empty(path));
  }
  // The block's end destroyed moved, which frees the lock. This temporary holds it only until the
  // end of the statement.
  EXPECT_EQ(DataDirectoryLock::acquire(path).result(), DataDirectoryLock::Result::Held);
  const std::string file = path + "/plain";
  std::ofstream(file) << "x";
  // A path that cannot be locked at all is reported as Unavailable, distinct from Busy, so a
  // caller can tell a bad path from a second copy.
  const DataDirectoryLock notADirectory = DataDirectoryLock::acquire(file);
  EXPECT_EQ(notADirectory.result(), DataDirectoryLock::Result::Unavailable);
  EXPECT_NE(notADirectory.message().find("cannot be opened"), std::string::npos) << notADirectory.message();
  std::filesystem::remove_all(path);
}

}  // namespace
}  // namespace spider::app
