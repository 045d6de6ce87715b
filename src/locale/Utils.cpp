// SPDX-License-Identifier: MIT
#include "locale/Utils.h"

#include <algorithm>
#include <cstdlib>

#include "base/Trace.h"

#ifndef SPIDER_APP_VERSION
// Picks the app's language and supplies its version string. Environment variables become an
// ordered list of tags, and the first tag is matched against the supported codes, with the default
// when nothing fits. An override goes through the same name-to-tag step but must match a code
// exactly. Environment access comes in as a function, so the choice can run on made-up variables.
#define SPIDER_APP_VERSION "0.0.0"
#endif

namespace spider::locale {

Utils::Environment Utils::processEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

std::string Utils::chooseLanguage(const std::vector<std::string>& preferred) {
  std::string result(DEFAULT_LANGUAGE);
  if (preferred.empty()) return result;
  // Without a "-", find gives npos and substr keeps the whole entry.
  std::string code = preferred.front().substr(0, preferred.front().find('-'));
  if (code == "he") code = "iw";
  if (code == "nb") code = "no";
  // An empty code would be a prefix of every supported code; it names no language.
  if (code.empty()) return result;
  for (const auto supported : SUPPORTED_LANGUAGES) {
    // The loop runs on after a match: "e" fits "en", then "es", and gives "es". "eng" starts no
    // supported code, so the default stays.
    if (supported.rfind(code, 0) == 0) result = std::string(supported);
  }
  return result;
}

std::string Utils::localeNameToTag(std::string_view name) {
  name = name.substr(0, name.find('@'));
  name = name.substr(0, name.find('.'));
  if (name.empty() || name == "C" || name == "POSIX") return {};
  std::string tag(name);
  std::replace(tag.begin(), tag.end(), '_', '-');
  return tag;
}

std::vector<std::string> Utils::preferredLanguages(const Environment& env) {
  std::vector<std::string> result;
  const auto add = [&](std::string_view name) {
    std::string tag = localeNameToTag(name);
    if (!tag.empty()) result.push_back(std::move(tag));
  };
  if (const auto list = env("LANGUAGE")) {
    std::string_view rest(*list);
    while (true) {
      const auto colon = rest.find(':');
      // An empty entry, as in "pt_BR::en", becomes an empty tag that add drops. The last entry has
      // no colon after it and must be added before the loop ends.
      add(rest.substr(0, colon));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const auto value = env(name)) add(*value);
  }
  return result;
}

bool Utils::isSupported(std::string_view language) {
  return std::find(SUPPORTED_LANGUAGES.begin(), SUPPORTED_LANGUAGES.end(), language) !=
         SUPPORTED_LANGUAGES.end();
}

std::string Utils::getDeviceLanguage(const std::optional<std::string>& override,
                                     const Environment& env) {
  if (override) {
    // "en_US.UTF-8" becomes "en-US" and then "en", which is supported.
    const std::string tag = localeNameToTag(*override);
    // Only an exact supported code (or its regional form) is taken: "e" is no language.
    const std::string code = tag.substr(0, tag.find('-'));
    if (isSupported(code)) return code;
    // Quoted from the command line: keep the line short whatever was typed.
    trace("[LocaleManager] Language \"" + override->substr(0, 32) +
          "\" is not supported; using the device language.");
  }
  return chooseLanguage(preferredLanguages(env));
}

std::string Utils::getAppVersion() { return SPIDER_APP_VERSION; }

}  // namespace spider::locale
