// SPDX-License-Identifier: MIT
#include "app/MemoryReport.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace spider::app {
namespace {

// The number is read from just past the first colon; extraction skips the blanks and stops at the
// unit, so "VmRSS:   27648 kB" gives 27648. Text without a number gives 0.
std::size_t kbField(const std::string& line) {
  std::istringstream in(line.substr(line.find(':') + 1));
  std::size_t kb = 0;
  in >> kb;
  return kb;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string mb(std::size_t kb) {
  char buf[32];
  // Dividing by 1024.0 keeps the fraction: 1536 becomes "1.5 MB".
  std::snprintf(buf, sizeof buf, "%.1f MB", kb / 1024.0);
  return buf;
}

}  // namespace

MemoryReport readMemoryReport() {
  MemoryReport r;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) r.residentKb = kbField(line);
    if (line.rfind("VmHWM:", 0) == 0) r.peakKb = kbField(line);
  }
  // smaps: a header line per mapping (address perms offset dev inode [path]), then fields.
  std::ifstream smaps("/proc/self/smaps");
  std::string path;
  for (std::string line; std::getline(smaps, line);) {
    if (line.empty()) continue;
    // A header such as "7f10-7f20 r-xp 00000000 08:01 42 /usr/lib/x" has a dash before its first
    // space and its first colon after it. A field such as "Rss:   12 kB" has the colon first, so
    // it fails both tests.
    const bool header = line.find('-') < line.find(' ') && line.find(':') > line.find(' ');
    if (header) {
      std::istringstream in(line);
      std::string range, perms, offset, dev, inode;
      in >> range >> perms >> offset >> dev >> inode;
      // An anonymous mapping has no path, and getline leaves the string untouched when the stream
      // is already at its end. Without the clear, its pages would count under the previous
      // mapping's file.
      path.clear();
      std::getline(in >> std::ws, path);
      continue;
    }
    if (line.rfind("Rss:", 0) != 0) continue;
    const std::size_t kb = kbField(line);
    if (path.empty() || path[0] == '[') {
      r.heapKb += kb;
    } else if (path.find(".so") != std::string::npos) {
      // The match may lie anywhere in the path, so versioned names such as "libc.so.6" count too.
      r.librariesKb += kb;
    } else if (endsWith(path, ".ttf") || endsWith(path, ".otf")) {
      r.fontsKb += kb;
    } else {
      r.otherKb += kb;
    }
  }
  return r;
}

std::string formatMemoryReport(const MemoryReport& r, std::size_t textureBytes, std::size_t textureCount) {
  return "memory: resident " + mb(r.residentKb) + ", peak " + mb(r.peakKb) + "; libraries " + mb(r.librariesKb) +
         ", fonts " + mb(r.fontsKb) + ", heap and buffers " + mb(r.heapKb) + " (texture pixels " +
         mb(textureBytes / 1024) + " in " + std::to_string(textureCount) + " textures), other files " +
         mb(r.otherKb);
}

}  // namespace spider::app
