// SPDX-License-Identifier: MIT
// The ad subsystem's log lines: "[tag] msg" as a trace line, and the same line handed to
// the native ad service's own log while a handle is set.
#pragma once

#include <string>

namespace spider::native {
class AdService;
}

namespace spider::ads {

class Logger {
 public:
  // Marks the app's own lines in the native log.
  static constexpr const char* NATIVE_PREFIX = "SpiderTarvenko/";

  // The native service's handle; null for none.
  void setHandle(native::AdService* service) { _service = service; }
  // A line; the native side keeps it only while its logging is on.
  void d(const std::string& tag, const std::string& msg) const { write(false, tag, msg); }
  // A line the native side keeps even while its logging is off.
  void df(const std::string& tag, const std::string& msg) const { write(true, tag, msg); }

 private:
  void write(bool forced, const std::string& tag, const std::string& msg) const;
  native::AdService* _service = nullptr;
};

}  // namespace spider::ads
