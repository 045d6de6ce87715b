// SPDX-License-Identifier: MIT
// A data directory of the test's own for a program run, named after the test program and
// gone when the test ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace spider::e2e {

struct DataDir {
  explicit DataDir(const std::string& prefix)
      : path(std::filesystem::temp_directory_path() /
             (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++))) {
    std::filesystem::remove_all(path);
  }
  ~DataDir() { std::filesystem::remove_all(path); }
  DataDir(const DataDir&) = delete;
  DataDir& operator=(const DataDir&) = delete;

  std::filesystem::path path;
  static inline int counter = 0;
};

}  // namespace spider::e2e
