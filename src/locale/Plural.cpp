// SPDX-License-Identifier: MIT
// Counted words: the form for one or the other form, by language.
#include "locale/Plural.h"

namespace spider::locale {

bool takesFormForOne(const std::string& language, std::int64_t count) {
  if (language == "fr" || language == "pt") return count == 0 || count == 1;
  return count == 1;
}

std::string countedKey(const std::string& key, const std::string& language, std::int64_t count) {
  return takesFormForOne(language, count) ? key + "_one" : key;
}

}  // namespace spider::locale
