// SPDX-License-Identifier: MIT
// The saved-time record's file.
#include "ads/AdConfFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

#include "base/Trace.h"
#include "persistence/PackedText.h"
#include "persistence/SharedObjectStore.h"

namespace spider::ads {
namespace {

using persistence::SharedObjectStore;

// The inflated bytes, or nothing when the stream is damaged, unfinished or inflates past
// the cap.
std::optional<std::vector<std::uint8_t>> inflateRaw(const std::vector<std::uint8_t>& in, std::size_t cap,
                                                    std::string& why) {
  std::vector<std::uint8_t> out;
  // A stream that is cut short and one that is damaged share one message, since neither yields a
  // usable record.
  switch (persistence::inflateBytes(in.data(), in.size(), cap, out)) {
    case persistence::InflateFailure::None: return out;
    case persistence::InflateFailure::CannotStart: why = "cannot start inflating"; break;
    case persistence::InflateFailure::TooLarge: why = "inflates past " + std::to_string(cap) + " bytes"; break;
    case persistence::InflateFailure::CutShort:
    case persistence::InflateFailure::Damaged: why = "not a complete DEFLATE stream"; break;
  }
  return std::nullopt;
}

}  // namespace

// An empty directory leaves the path empty, and read and write both test for that to choose memory
// over disk. The directory "/data" gives "/data/adconf.bin".
AdConfFile::AdConfFile(const std::string& directory)
    : _path(directory.empty() ? "" : directory + "/" + FILE_NAME) {}

std::vector<std::uint8_t> AdConfFile::encode(const nlohmann::json& record) {
  // Serialise first, then compress; decode undoes the two steps in reverse. An empty result is
  // what write takes as a failed compression.
  const std::vector<std::uint8_t> raw = SharedObjectStore::encodeTyped(SharedObjectStore::MAP_TYPE, record);
  return persistence::deflateBytes(raw.data(), raw.size(), persistence::DEFLATE_BEST_LEVEL);
}

std::optional<nlohmann::json> AdConfFile::decode(const std::vector<std::uint8_t>& bytes, std::string& why) {
  // The cap is needed besides the limit on the file's size: DEFLATE can expand about a
  // thousandfold, so even 64 KiB of input could ask for tens of megabytes.
  auto inflated = inflateRaw(bytes, MAX_INFLATED_BYTES, why);
  if (!inflated) return std::nullopt;
  auto record = SharedObjectStore::decodeTyped(*inflated, SharedObjectStore::MAP_TYPE, &why);
  // A typed value may decode well and still be a number or a list; it is refused here so that
  // callers can look up keys. A failed decode passes through below as an empty optional.
  if (record && !record->is_object()) {
    why = "not a key/value object";
    return std::nullopt;
  }
  return record;
}

std::optional<nlohmann::json> AdConfFile::read() const {
  if (_path.empty()) return _memory;
  std::ifstream in(_path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0);
  // A failed tellg gives -1 and an empty file 0, and both end here untraced. The test must come
  // before the cast below, which would turn -1 into a huge size.
  if (size <= 0) return std::nullopt;
  std::string why;
  // Checked before the buffer is allocated, so an oversized file costs no memory: 65536 bytes are
  // still read, 65537 are not.
  if (static_cast<std::size_t>(size) > MAX_COMPRESSED_BYTES) {
    why = "larger than " + std::to_string(MAX_COMPRESSED_BYTES) + " bytes";
  } else {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    if (in.gcount() == size) {
      if (auto record = decode(bytes, why)) return record;
    } else {
      why = "cannot be read whole";
    }
  }
  trace(std::string("ads: ") + FILE_NAME + " is not usable (" + why + "); taken as no record");
  return std::nullopt;
}

bool AdConfFile::write(const nlohmann::json& record) {
  if (_path.empty()) {
    _memory = record;
    return true;
  }
  const std::vector<std::uint8_t> bytes = encode(record);
  const std::string temporary = _path + ".tmp";
  // Failed steps leave through here. The rename has not taken effect by then, so removing the
  // temporary file leaves the old record as it was.
  auto fail = [&](const char* what) {
    trace(std::string("ads: ") + FILE_NAME + " not written (" + what + ": " + std::strerror(errno) + ")");
    ::unlink(temporary.c_str());
    return false;
  };
  if (bytes.empty()) return fail("compression failed");
  // O_TRUNC discards what an interrupted earlier write may have left under this name, and mode
  // 0600 gives access to the owner alone.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return fail("open");
  std::size_t done = 0;
  while (done < bytes.size()) {
    // One call may take only part of the buffer: if 200 of 300 bytes go through, the next round
    // asks for the last 100 from offset 200. An interrupted call is simply repeated.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return fail("write");
    }
    done += static_cast<std::size_t>(n);
  }
  // The flush has to precede the rename; otherwise the new name could reach the disk before its
  // data, and a power loss would leave neither record.
  if (::fsync(fd) != 0) {
    ::close(fd);
    return fail("flush");
  }
  if (::close(fd) != 0) return fail("close");
  if (::rename(temporary.c_str(), _path.c_str()) != 0) return fail("rename");
  return true;
}

}  // namespace spider::ads
