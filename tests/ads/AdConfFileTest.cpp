// SPDX-License-Identifier: MIT
// adconf.bin: a record read back as written, and every damaged or oversized file taken
// as no record, the file on disk left for the controller to replace.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "ads/AdConfFile.h"
#include "base/Trace.h"

namespace spider::ads {
namespace {

namespace fs = std::filesystem;

// Checks AdConfFile against real files: a record survives writing and reading, unusable content
// gives no record, and a failed write leaves the old one in place. Each test runs in a directory
// of its own from the fixture, whose put places arbitrary bytes under the real file name. This
// helper compresses payloads that AdConfFile would not write itself, so that a test can get past
// decompression and reach the later checks.
std::vector<std::uint8_t> rawDeflate(const std::vector<std::uint8_t>& in) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  // deflateBound gives the largest possible output size, so one call with Z_FINISH completes the
  // stream. The buffer is then cut to the bytes really written.
  std::vector<std::uint8_t> out(deflateBound(&z, in.size()));
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// The process id and the fixture's address make the directory name, which keeps tests running at
// the same time apart. The directory is removed with everything in it after each test.
class AdConf : public ::testing::Test {
 protected:
  AdConf() : dir(fs::temp_directory_path() / ("spider_adconf_" + std::to_string(::getpid()) + "_" +
                                              std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {
    fs::create_directories(dir);
  }
  ~AdConf() override { fs::remove_all(dir); }
  void put(const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before a test reads it.
    std::ofstream(dir / AdConfFile::FILE_NAME, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  fs::path dir;
};

TEST_F(AdConf, WritesWholeFilesAndReadsThemBack) {
  AdConfFile file(dir.string());
  EXPECT_FALSE(file.read()) << "no file yet";
  const nlohmann::json record = {{"fsremaining", 0}, {"fs_remaining", 40000.5}};
  ASSERT_TRUE(file.write(record));
  EXPECT_EQ(file.read(), record);
  EXPECT_FALSE(fs::exists(dir / "adconf.bin.tmp")) << "the temporary file was renamed";
  std::string why;
  // The same round trip without the disk, through the static functions alone.
  EXPECT_EQ(AdConfFile::decode(AdConfFile::encode(record), why), record);
  AdConfFile memory("");
  ASSERT_TRUE(memory.write(record));
  EXPECT_EQ(memory.read(), record) << "without a directory the record lives in memory";
}

TEST_F(AdConf, DamagedOrOversizedFilesAreNoRecord) {
  const auto valid = AdConfFile::encode({{"fs_remaining", 1}});
  std::vector<std::uint8_t> truncated(valid.begin(), valid.begin() + static_cast<long>(valid.size() / 2));
  // Three megabytes of one repeated byte shrink to a few kilobytes, so this input stays under the
  // compressed limit and only the limit on the inflated size can stop it.
  std::vector<std::uint8_t> bomb = rawDeflate(std::vector<std::uint8_t>(3 * 1024 * 1024, 0x90));
  std::vector<std::uint8_t> notAnObject = rawDeflate({0x93, 1, 2, 3});  // a MessagePack list
  // One byte over the limit, the smallest size that must be refused.
  std::vector<std::uint8_t> big(AdConfFile::MAX_COMPRESSED_BYTES + 1, 0);
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"not DEFLATE", {'h', 'e', 'l', 'l', 'o'}},
      {"cut short", truncated},
      {"inflates past 1 MB", bomb},
      {"not a typed key/value object", notAnObject},
      {"over 64 KB", big},
  };
  for (const auto& [name, bytes] : cases) {
    put(bytes);
    // A new capture for each case, so a message from an earlier case cannot satisfy the check.
    TraceCapture log;
    EXPECT_FALSE(AdConfFile(dir.string()).read()) << name;
    EXPECT_TRUE(log.contains("adconf.bin is not usable")) << name << ": " << log.text();
  }
  // An empty file must give no record as well, but without the message that the damaged ones
  // cause.
  put({});
  TraceCapture log;
  EXPECT_FALSE(AdConfFile(dir.string()).read());
  EXPECT_FALSE(log.contains("not usable")) << "an empty file is simply no record";
}

TEST_F(AdConf, AFailedWriteKeepsTheOldRecord) {
  AdConfFile file(dir.string());
  ASSERT_TRUE(file.write({{"fs_remaining", 7}}));
  // The temporary file cannot be made where a directory of that name stands.
  fs::create_directories(dir / "adconf.bin.tmp" / "x");
  // The entry inside keeps that directory from being empty, so a plain remove cannot clear it out
  // of the way either.
  TraceCapture log;
  EXPECT_FALSE(file.write({{"fs_remaining", 8}}));
  EXPECT_TRUE(log.contains("adconf.bin not written"));
  // Reading 7 and not 8 shows that the failed write changed neither the file nor what this object
  // answers.
  EXPECT_EQ(file.read(), (nlohmann::json{{"fs_remaining", 7}}));
}

}  // namespace
}  // namespace spider::ads
