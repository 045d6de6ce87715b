// SPDX-License-Identifier: MIT
// The desktop OS-version stand-in.
#include "native/DesktopOSVersion.h"

#include <sys/utsname.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace spider::native {

// Reads the kernel release through uname and turns its leading digits into a number, passing
// failures to the status listener if one is set.
void DesktopOSVersion::status(const std::string& level) {
  if (_status) _status("LOGGING", level);
}

std::string DesktopOSVersion::versionAsString() {
  struct utsname name {};
  if (uname(&name) != 0) {
    status(std::string("uname failed: ") + std::strerror(errno));
    return "";
  }
  return name.release;
}

double DesktopOSVersion::numberOf(const std::string& release) {
  std::string text = release;
  std::size_t dot = text.find('.');
  // For "6.1.0-13-amd64" the dot is at 1 and the scan from 2 stops at 3, leaving "6.1".
  if (dot != std::string::npos) text = text.substr(0, text.find_first_not_of("0123456789", dot + 1));
  // Keeps strtod from accepting a sign, leading blanks, "inf" or "nan".
  if (text.empty() || text[0] < '0' || text[0] > '9') return 0;
  char* rest = nullptr;
  double value = std::strtod(text.c_str(), &rest);
  return rest == text.c_str() ? 0 : value;
}

double DesktopOSVersion::versionAsNumber() {
  const std::string release = versionAsString();
  double value = numberOf(release);
  // An empty release was already reported by versionAsString(), so it gets no second status.
  if (value == 0 && !release.empty()) status("kernel release \"" + release + "\" does not read as a number");
  return value;
}

}  // namespace spider::native
