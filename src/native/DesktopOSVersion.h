// SPDX-License-Identifier: MIT
// The desktop stand-in for the OS-version query: the running kernel's release from
// uname, as text and as a number; supported only when the simulated device is iOS.
#pragma once

#include "native/DeviceServices.h"

namespace spider::native {

class DesktopOSVersion : public OSVersionService {
 public:
  explicit DesktopOSVersion(bool simulatedIOS) : _ios(simulatedIOS) {}
  bool isSupported() const override { return _ios; }
  void setStatusListener(StatusListener listener) override { _status = std::move(listener); }
  // "6.1.0-13-amd64"; empty when uname fails (reported as a status).
  std::string versionAsString() override;
  // The release's first two numbers: "6.1.0-13-amd64" reads as 6.1; 0 when unreadable.
  double versionAsNumber() override;

  static double numberOf(const std::string& release);

 private:
  void status(const std::string& level);

  bool _ios;
  StatusListener _status;
};

}  // namespace spider::native
