// SPDX-License-Identifier: MIT
// The operating system's version, from the native OS-version service. There is one
// instance a run (the container's); constructing a second while it lives fails.
// Supported only on iOS (the device maker's name contains "iOS").
#pragma once

#include <string>

#include "native/DeviceServices.h"

namespace spider::services {

class OSVersion {
 public:
  static constexpr const char* EXTENSION_ID = "com.drelvik.ane.OSVersion";
  static constexpr const char* SINGLETON_ERROR =
      "This is a singleton, use getInstance(), do not call the constructor directly.";
  static constexpr const char* NO_CONTEXT = "[OSVersion] Error - Extension Context is null.";

  // context: the opened native service, null when it did not open. Throws
  // std::logic_error(SINGLETON_ERROR) while another instance lives.
  OSVersion(native::OSVersionService* context, std::string manufacturer);
  ~OSVersion();
  OSVersion(const OSVersion&) = delete;
  OSVersion& operator=(const OSVersion&) = delete;

  // The living instance, null when there is none.
  static OSVersion* getInstance();

  bool isSupported() const;
  // Empty and 0 without a native service or when it fails.
  std::string getVersionAsString();
  double getVersionAsNumber();

 private:
  native::OSVersionService* _context;
  std::string _manufacturer;
};

}  // namespace spider::services
