// SPDX-License-Identifier: MIT
#include "engine/FileRead.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace spider::engine {

FileReadResult readWholeFile(const std::string& path, std::size_t maxBytes) {
  FileReadResult r;
  r.path = path;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    r.status = errno == ENOENT ? FileReadStatus::NotFound : FileReadStatus::Failed;
    r.error = path + ": " + std::strerror(errno);
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    r.error = path + ": not a regular file";
    return r;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    r.status = FileReadStatus::TooLarge;
    r.error = path + ": " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
    return r;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) {
    r.error = path + ": " + std::strerror(errno);
    return r;
  }
  // Read one byte past the cap so a file that grew meanwhile is still refused.
  r.data.resize(maxBytes + 1);
  const std::size_t n = std::fread(r.data.data(), 1, r.data.size(), f.get());
  if (std::ferror(f.get())) {
    r.data.clear();
    r.error = path + ": read error";
    return r;
  }
  if (n > maxBytes) {
    r.data.clear();
    r.status = FileReadStatus::TooLarge;
    r.error = path + ": more than the " + std::to_string(maxBytes) + " bytes allowed";
    return r;
  }
  r.data.resize(n);
  r.status = FileReadStatus::Ok;
  return r;
}

}  // namespace spider::engine
