// SPDX-License-Identifier: MIT
// Language choice from the device's preferred languages, and the app's version number.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spider::locale {

class Utils {
 public:
  static constexpr std::array<std::string_view, 6> SUPPORTED_LANGUAGES = {"pt", "en", "de",
                                                                          "fr", "es", "it"};
  static constexpr std::string_view DEFAULT_LANGUAGE = "en";

  // Reads one environment variable; an absent one yields nullopt.
  using Environment = std::function<std::optional<std::string>(const char* name)>;

  // The process environment.
  static Environment processEnvironment();

  // The supported code for a list of preferred languages ("pt-BR", "fr-CA", ...): the
  // first entry's part before "-", "he" read as "iw" and "nb" as "no", then the last
  // supported code that starts with it, else "en". Case-sensitive.
  static std::string chooseLanguage(const std::vector<std::string>& preferred);

  // The desktop's preferred languages: LANGUAGE (a colon list), then LC_ALL, LC_MESSAGES
  // and LANG, each POSIX locale name ("pt_BR.UTF-8") written as a tag ("pt-BR").
  // "C" and "POSIX" name no language and are skipped.
  static std::vector<std::string> preferredLanguages(const Environment& env);

  // The language of the device, or of the override (the --lang option) when it names a
  // supported language; an unsupported override is reported and ignored.
  static std::string getDeviceLanguage(const std::optional<std::string>& override,
                                       const Environment& env);
  static std::string getDeviceLanguage() { return getDeviceLanguage(std::nullopt, processEnvironment()); }

  // A POSIX locale name as a language tag: "pt_BR.UTF-8@euro" -> "pt-BR"; "" for C/POSIX.
  static std::string localeNameToTag(std::string_view name);

  static bool isSupported(std::string_view language);

  // The version number of the application ("1.0.0").
  static std::string getAppVersion();
};

}  // namespace spider::locale
