// SPDX-License-Identifier: MIT
#include "engine/FileRead.h"

#include <sys/stat.h>

#include <algorithm>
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
  // Room for the size it has now and one byte more, grown only if the file grew meanwhile;
  // reading one byte past the cap still refuses a file that grew beyond it. (A buffer of
  // the cap itself would be written through, megabytes for every small file.)
  const std::size_t limit = maxBytes + 1;
  r.data.resize(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), maxBytes) + 1);
  std::size_t n = 0;
  for (;;) {
    n += std::fread(r.data.data() + n, 1, r.data.size() - n, f.get());
    if (n < r.data.size() || r.data.size() == limit || std::ferror(f.get())) break;
    r.data.resize(std::min(limit, r.data.size() * 2));
  }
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
