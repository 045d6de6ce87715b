// SPDX-License-Identifier: MIT
// Data directory lookup and its usability check.
#include "app/DataDirectory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace spider::app {

std::string DataDirectory::choose(const std::optional<std::string>& option, const char* xdg,
                                  const char* home) {
  if (option && !option->empty()) return *option;
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + FOLDER;
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/" + FOLDER;
  return {};
}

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
  auto unusable = [&](const std::string& why) {
    d.usable = false;
    d.message = "data directory \"" + path + "\" " + why +
                "; the game runs with defaults in memory and nothing is saved";
    return d;
  };
  std::error_code ec;
  if (fs::exists(path, ec) && !fs::is_directory(path, ec)) return unusable("is not a directory");
  fs::create_directories(path, ec);
  if (ec) return unusable("cannot be created (" + ec.message() + ")");
  if (!fs::is_directory(path, ec)) return unusable("is not a directory");
  if (access(path.c_str(), R_OK | W_OK | X_OK) != 0)
    return unusable(std::string("is not readable and writable (") + std::strerror(errno) + ")");
  // Permissions can lie (read-only mounts, full disks): try a real write.
  std::string probe = path + "/.write-probe-" + std::to_string(getpid());
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    out << "probe";
    out.flush();
    if (!out) {
      fs::remove(probe, ec);
      return unusable("does not accept files");
    }
  }
  fs::remove(probe, ec);
  d.usable = true;
  return d;
}

}  // namespace spider::app
