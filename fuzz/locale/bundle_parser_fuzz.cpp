// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the bundle parser and checks what it promises about its output.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "locale/LocaleManager.h"
#include "locale/ResourceBundleParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const bool useLineBreak : {false, true}) {
    const auto result = spider::locale::parseResourceBundle(bytes, useLineBreak);
    if (result.ok == result.entries.empty()) std::abort();
    for (const auto& [key, value] : result.entries) {
      if (key.empty() || key.find('=') != std::string::npos || value.find('=') != std::string::npos) std::abort();
      std::string repaired;
      if (spider::locale::repairUtf8(key, repaired) != 0 || spider::locale::repairUtf8(value, repaired) != 0) std::abort();
      if (!value.empty() && (std::string_view(" \t\r\n\f").find(value.front()) != std::string_view::npos ||
                             std::string_view(" \t\r\n\f").find(value.back()) != std::string_view::npos)) std::abort();
      // Every escape is expanded, and expanding never forms a new one.
      if (useLineBreak && value.find("\\n") != std::string::npos) std::abort();
      (void)spider::locale::LocaleManager::fillPlaceholders(value, {"a", "{1}"});
    }
  }
  return 0;
}
