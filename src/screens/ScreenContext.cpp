// SPDX-License-Identifier: MIT
// Text lookup of the screens' context.
#include "screens/ScreenContext.h"

namespace spider::screens {

std::string ScreenContext::getString(const std::string& key, const std::vector<std::string>& parameters) const {
  if (!text) return "!-" + key + "-!";
  return text(key, parameters);
}

}  // namespace spider::screens
