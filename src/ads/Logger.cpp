// SPDX-License-Identifier: MIT
// The ad subsystem's log bridge.
#include "ads/Logger.h"

#include <exception>

#include "base/Trace.h"
#include "native/AdService.h"

namespace spider::ads {

void Logger::write(bool forced, const std::string& tag, const std::string& msg) const {
  if (_service) {
    // The native log is a convenience: its failure must not stop the trace line.
    try {
      _service->call("logPrint", {forced, std::string(NATIVE_PREFIX) + tag, msg});
    } catch (const std::exception&) {
    }
  }
  trace("[" + tag + "] " + msg);
}

}  // namespace spider::ads
