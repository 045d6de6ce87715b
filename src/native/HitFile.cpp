// SPDX-License-Identifier: MIT
// Appending and rotating the stand-ins' hit file. A hit is one write() of one line on a
// descriptor opened for appending: no fsync, so a hit costs microseconds on the frame
// that makes it; a crash may lose the last lines, never mix up earlier ones.
#include "native/HitFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "base/Trace.h"

namespace spider::native {

HitFile::HitFile(std::string directory, std::size_t cap, Clock clock)
    : _directory(std::move(directory)), _cap(cap), _clock(std::move(clock)) {
  while (_directory.size() > 1 && _directory.back() == '/') _directory.pop_back();
  if (!_clock)
    _clock = [] {
      using namespace std::chrono;
      return duration<double>(system_clock::now().time_since_epoch()).count();
    };
}

HitFile::~HitFile() { close(); }

std::string HitFile::isoTime(double seconds) {
  double whole = std::floor(seconds);
  std::time_t t = static_cast<std::time_t>(whole);
  int millis = static_cast<int>((seconds - whole) * 1000);
  if (millis > 999) millis = 999;
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return text;
}

bool HitFile::drop(const std::string& why) {
  if (_dropped++ == 0) trace("analytics file: " + why + "; hits are dropped for this run, the game goes on");
  return false;
}

bool HitFile::open() {
  if (_fd >= 0) return true;
  const std::string file = path();
  _fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (_fd < 0 && errno == ENOENT) {
    // The first hits of a first run come before the stores have made the directory.
    std::error_code ec;
    std::filesystem::create_directories(_directory, ec);
    _fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  }
  if (_fd < 0) {
    _failed = true;
    return drop("\"" + file + "\" cannot be opened for writing (" + std::strerror(errno) + ")");
  }
  struct stat st {};
  _size = ::fstat(_fd, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
  return true;
}

void HitFile::close() {
  if (_fd >= 0) ::close(_fd);
  _fd = -1;
}

bool HitFile::rotate() {
  close();
  const std::string file = path();
  if (std::rename(file.c_str(), (file + ".1").c_str()) != 0) {
    // Growing past the cap instead would let the file fill the disk.
    _failed = true;
    return drop("\"" + file + "\" is full and cannot be rotated (" + std::strerror(errno) + ")");
  }
  return open();
}

bool HitFile::append(const std::string& property, const std::string& kind, const Json& name, const Json& value,
                     const Json& label, const Json& extra) {
  if (_directory.empty()) return drop("no data directory");
  if (_failed) return drop("");
  // In this order, so that a line reads as it is meant: when, for whom, what.
  Json hit = {{"time", isoTime(_clock())},
              {"property", property},
              {"kind", kind},
              {"name", name},
              {"value", value},
              {"label", label}};
  if (extra.is_object())
    for (const auto& [key, field] : extra.items()) hit[key] = field;
  // Texts that are not UTF-8 are kept with replacement characters rather than lost.
  std::string line = hit.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  if (line.size() > _cap)
    return drop("a hit of " + std::to_string(line.size()) + " bytes is larger than the file's cap");
  if (!open()) return false;
  if (_size > 0 && _size + line.size() > _cap && !rotate()) return false;

  std::size_t done = 0;
  while (done < line.size()) {
    ssize_t n = ::write(_fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : ENOSPC;
      // A half line would spoil the next run's first line: take it back when possible.
      if (done > 0 && ::ftruncate(_fd, static_cast<off_t>(_size)) != 0) trace("analytics file: a half line stays");
      close();
      _failed = true;
      return drop("writing \"" + path() + "\" failed (" + std::strerror(error) + ")");
    }
    done += static_cast<std::size_t>(n);
  }
  _size += line.size();
  return true;
}

}  // namespace spider::native
