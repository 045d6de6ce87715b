// SPDX-License-Identifier: MIT
// The OS-version wrapper.
#include "services/OSVersion.h"

#include <stdexcept>

#include "base/Trace.h"
#include "services/ServiceCall.h"

namespace spider::services {
namespace {

// The one instance's address, kept only to refuse a second and to answer getInstance().
OSVersion* g_instance = nullptr;

}  // namespace

// Registers itself as the one instance and starts listening for the service's log messages. A
// second construction throws before the address is stored, so the first instance stays registered.
// Without a context the object still exists, and its version queries give an empty string or 0.
OSVersion::OSVersion(native::OSVersionService* context, std::string manufacturer)
    : _context(context), _manufacturer(std::move(manufacturer)) {
  if (g_instance) throw std::logic_error(SINGLETON_ERROR);
  g_instance = this;
  if (!_context) {
    trace(NO_CONTEXT);
    return;
  }
  serviceCall("[OSVersion] listening", [this] {
    // The listener captures nothing, so it does not depend on this object's lifetime.
    _context->setStatusListener([](const std::string& code, const std::string& level) {
      if (code == "LOGGING") trace("[OSVersion] " + level);
    });
  });
}

OSVersion::~OSVersion() {
  if (_context) serviceCall("[OSVersion] leaving", [this] { _context->setStatusListener(nullptr); });
  if (g_instance == this) g_instance = nullptr;
}

OSVersion* OSVersion::getInstance() { return g_instance; }

// Judged by the manufacturer text alone, whether or not there is a context. The match is
// case-sensitive and may be anywhere in the text.
bool OSVersion::isSupported() const { return _manufacturer.find("iOS") != std::string::npos; }

std::string OSVersion::getVersionAsString() {
  if (!_context) return "";
  return serviceValue("[OSVersion] getVersionAsString", std::string(), [this] { return _context->versionAsString(); });
}

double OSVersion::getVersionAsNumber() {
  if (!_context) return 0;
  // A result of 0 can mean a missing context or a failed call.
  return serviceValue("[OSVersion] getVersionAsNumber", 0.0, [this] { return _context->versionAsNumber(); });
}

}  // namespace spider::services
