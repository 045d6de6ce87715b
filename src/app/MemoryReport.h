// SPDX-License-Identifier: MIT
// What the process holds in memory, split by kind, for the `memory` script command.
#pragma once

#include <cstddef>
#include <string>

namespace spider::app {

struct MemoryReport {
  std::size_t residentKb = 0;   // VmRSS
  std::size_t peakKb = 0;       // VmHWM
  std::size_t librariesKb = 0;  // resident pages of mapped shared objects (code and their data)
  std::size_t fontsKb = 0;      // resident pages of mapped font files
  std::size_t heapKb = 0;       // anonymous resident pages (heap, stacks, pixel buffers)
  std::size_t otherKb = 0;      // other file mappings
};

// Reads /proc/self; zeros where it is not available.
MemoryReport readMemoryReport();
// One line: "memory: resident 27.1 MB, peak 28.0 MB; libraries 14.2 MB, ..." plus extras.
std::string formatMemoryReport(const MemoryReport& report, std::size_t textureBytes, std::size_t textureCount);

}  // namespace spider::app
