// SPDX-License-Identifier: MIT
// Data directory lookup and its usability check.
#include "app/DataDirectory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace spider::app {

// Finds the directory for the stores, tests whether it can be used, and locks it against a second
// copy. resolve takes the path from choose, which touches no files, and hands it to check, which
// creates the directory and writes a probe file. Locking is separate: acquire creates the
// directory itself, so it does not depend on check having run. Problems come back as a state and a
// message. With no option and no absolute XDG path, a home of /home/a gives
// /home/a/.local/share/spider-tarvenko.
std::string DataDirectory::choose(const std::optional<std::string>& option, const char* xdg,
                                  const char* home) {
  if (option && !option->empty()) return *option;
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + FOLDER;
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/" + FOLDER;
  return {};
}

// getenv returns null for an unset variable, which choose accepts.
DataDirectory DataDirectory::resolve(const std::optional<std::string>& option) {
  return resolve(option, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

DataDirectory DataDirectory::resolve(const std::optional<std::string>& option, const char* xdg,
                                     const char* home) {
  std::string path = choose(option, xdg, home);
  if (path.empty()) {
    DataDirectory d;
    d.message = "data directory: no --data-dir, XDG_DATA_HOME or HOME; the game runs with defaults in memory";
    return d;
  }
  return check(path);
}

DataDirectory DataDirectory::check(const std::string& path) {
  namespace fs = std::filesystem;
  DataDirectory d;
  d.path = path;
  // The wording depends on d.readable at the moment of the call, so that field must be set before
  // any failure that can still leave the files readable.
  auto unusable = [&](const std::string& why) {
    d.usable = false;
    d.message = "data directory \"" + path + "\" " + why +
                (d.readable ? "; what it holds is read, and this run's changes are kept in memory only"
                            : "; the game runs with defaults in memory and nothing is saved");
    return d;
  };
  std::error_code ec;
  if (fs::exists(path, ec) && !fs::is_directory(path, ec)) return unusable("is not a directory");
  fs::create_directories(path, ec);
  if (ec) return unusable("cannot be created (" + ec.message() + ")");
  if (!fs::is_directory(path, ec)) return unusable("is not a directory");
  // Listing a directory needs read permission and opening files in it needs search permission. On
  // a read-only mount this holds while the next test fails.
  d.readable = access(path.c_str(), R_OK | X_OK) == 0;
  if (access(path.c_str(), R_OK | W_OK | X_OK) != 0)
    return unusable(std::string("is not readable and writable (") + std::strerror(errno) + ")");
  // Permissions can lie (read-only mounts, full disks): try a real write.
  std::string probe = path + "/.write-probe-" + std::to_string(getpid());
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    out << "probe";
    // Pushes the buffered bytes out so that a full disk shows in the stream state tested next.
    out.flush();
    if (!out) {
      fs::remove(probe, ec);
      return unusable("does not accept files (read-only or full)");
    }
  }
  fs::remove(probe, ec);
  d.usable = true;
  return d;
}

// The result starts as Unavailable and changes only when the lock is held or another holder is
// found.
DataDirectoryLock DataDirectoryLock::acquire(const std::string& path) {
  DataDirectoryLock lock;
  std::error_code ec;
  // A failure here is not examined, because the open that follows then fails and reports its
  // reason.
  std::filesystem::create_directories(path, ec);
  // Close-on-exec: a browser started for a link must not keep the directory locked.
  lock._fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock._fd < 0) {
    lock._message = "data directory \"" + path + "\" cannot be opened to lock it (" + std::strerror(errno) + ")";
    return lock;
  }
  int rc;
  do {
    // LOCK_NB makes a taken lock return at once with EWOULDBLOCK; only a call interrupted by a
    // signal is repeated.
    rc = ::flock(lock._fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    lock._result = Result::Held;
    return lock;
  }
  // Saved first because close may overwrite errno.
  const int why = errno;
  ::close(lock._fd);
  lock._fd = -1;
  if (why == EWOULDBLOCK) {
    lock._result = Result::Busy;
    lock._message = "another copy of the game is using " + path;
  } else {
    lock._message = "data directory \"" + path + "\" cannot be locked (" + std::strerror(why) + ")";
  }
  return lock;
}

DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept
    : _fd(other._fd), _result(other._result), _message(std::move(other._message)) {
  // Without this both objects would close the same descriptor.
  other._fd = -1;
}

DataDirectoryLock& DataDirectoryLock::operator=(DataDirectoryLock&& other) noexcept {
  if (this != &other) {
    // Closing the old descriptor gives up the lock this object held before it takes over the
    // other.
    if (_fd >= 0) ::close(_fd);
    _fd = other._fd;
    _result = other._result;
    _message = std::move(other._message);
    other._fd = -1;
  }
  return *this;
}

// No explicit unlock is made: closing the descriptor releases the lock.
DataDirectoryLock::~DataDirectoryLock() {
  if (_fd >= 0) ::close(_fd);
}

}  // namespace spider::app
