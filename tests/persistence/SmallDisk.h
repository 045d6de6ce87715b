// SPDX-License-Identifier: MIT
// A small tmpfs mounted for one test, in a mount namespace of the test process's own, so
// nothing is left mounted on the machine when the test ends or dies.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace spider::persistence::testing {

class SmallDisk {
 public:
  // Empty `why()` when mounted; else the reason, for the skip message.
  SmallDisk(const std::filesystem::path& at, std::size_t bytes) : _at(at) {
    static const std::string privateNamespace = [] {
      if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
      if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("private mounts: ") + std::strerror(errno);
      return std::string();
    }();
    _why = privateNamespace;
    std::error_code ec;
    std::filesystem::create_directories(at, ec);
    const std::string options = "size=" + std::to_string(bytes);
    if (_why.empty() && ::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) != 0)
      _why = std::string("mount tmpfs: ") + std::strerror(errno);
    _mounted = _why.empty();
  }
  ~SmallDisk() {
    if (_mounted) ::umount2(_at.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  const std::string& why() const { return _why; }

  // Fills the free space with a file of its own; false when the disk never filled.
  bool fill() {
    std::ofstream out(_at / "filler", std::ios::binary | std::ios::trunc);
    const std::vector<char> block(4096, 'f');
    for (int i = 0; i < 1 << 20; ++i) {
      if (!out.write(block.data(), static_cast<std::streamsize>(block.size())) || !out.flush()) return true;
    }
    return false;
  }
  void freeSpace() {
    std::error_code ec;
    std::filesystem::remove(_at / "filler", ec);
  }
  // The mount read-only (or writable again).
  bool setReadOnly(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | (readOnly ? static_cast<unsigned long>(MS_RDONLY) : 0UL);
    return ::mount("tmpfs", _at.c_str(), "tmpfs", flags, nullptr) == 0;
  }

 private:
  std::filesystem::path _at;
  std::string _why;
  bool _mounted = false;
};

}  // namespace spider::persistence::testing
