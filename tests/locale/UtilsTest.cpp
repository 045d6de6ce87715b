// SPDX-License-Identifier: MIT
// Choosing the language from the device's list, the desktop environment and --lang.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Trace.h"
#include "locale/Utils.h"

namespace spider::locale {
namespace {

// Feeds tables of language tags and made-up environments to Utils and checks the language code
// that comes back. The first test hands a preference list straight to chooseLanguage; the others
// go through getDeviceLanguage, with an optional override and a variable lookup that envOf builds
// from a map, so the result does not hang on the machine's own settings. English is expected
// wherever nothing supported is found, and the last test also wants a refused override to show in
// the trace.
TEST(Utils, ChooseLanguageFromPreferredList) {
  const struct {
    std::vector<std::string> preferred;
    const char* expected;
  } cases[] = {
      {{"pt-BR"}, "pt"}, {{"fr-CA"}, "fr"}, {{"ja-JP"}, "en"}, {{"he-IL"}, "en"},
      {{"nb-NO"}, "en"}, {{"de"}, "de"},    {{"it-IT", "fr"}, "it"}, {{"ja", "fr"}, "en"},
      {{"EN"}, "en"},    {{"ES-es"}, "en"}, {{}, "en"},          {{""}, "en"},
      {{"-BR"}, "en"},   {{"es-419"}, "es"},
  };
  for (const auto& c : cases) {
    // front() on an empty vector is undefined, so the empty list gets its own label. The first
    // entry is also the one that decides: {"ja", "fr"} gives en, although fr alone would be
    // supported.
    SCOPED_TRACE(c.preferred.empty() ? std::string("(none)") : c.preferred.front());
    EXPECT_EQ(Utils::chooseLanguage(c.preferred), c.expected);
  }
}

Utils::Environment envOf(std::map<std::string, std::string> vars) {
  // The map is captured by value, since the parameter is gone once envOf returns. An unset
  // variable gives nullopt, which stays distinct from one set to an empty string.
  return [vars](const char* name) -> std::optional<std::string> {
    const auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(Utils, DesktopEnvironmentGivesTheDeviceLanguage) {
  const struct {
    const char* label;
    std::map<std::string, std::string> env;
    // nullopt means that no --lang was given; an empty string is a --lang without a value, and the
    // table wants both to fall back to the environment.
    std::optional<std::string> override;
    const char* expected;
  } cases[] = {
      {"nothing set", {}, std::nullopt, "en"},
      {"LANG with region and codeset", {{"LANG", "pt_BR.UTF-8"}}, std::nullopt, "pt"},
      {"LANG with modifier", {{"LANG", "de_DE@euro"}}, std::nullopt, "de"},
      {"LANGUAGE list, first entry", {{"LANGUAGE", "fr_CA:en"}, {"LANG", "de_DE.UTF-8"}}, std::nullopt, "fr"},
      {"LANGUAGE first entry unsupported", {{"LANGUAGE", "ja:fr"}}, std::nullopt, "en"},
      {"empty LANGUAGE entries skipped", {{"LANGUAGE", "::es"}}, std::nullopt, "es"},
      {"LC_ALL before LC_MESSAGES and LANG", {{"LC_ALL", "it_IT.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, std::nullopt, "it"},
      {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "es_ES"}, {"LANG", "de_DE"}}, std::nullopt, "es"},
      {"C locale names no language", {{"LC_ALL", "C"}, {"LANG", "fr_FR.UTF-8"}}, std::nullopt, "fr"},
      {"C.UTF-8 names no language", {{"LANG", "C.UTF-8"}}, std::nullopt, "en"},
      {"--lang overrides", {{"LANG", "pt_BR.UTF-8"}}, std::string("de"), "de"},
      {"--lang with region", {{"LANG", "pt_BR.UTF-8"}}, std::string("fr-CA"), "fr"},
      {"--lang in POSIX form", {}, std::string("es_ES.UTF-8"), "es"},
      {"unsupported --lang falls back to the device", {{"LANG", "it_IT"}}, std::string("ja"), "it"},
      {"--lang prefix is not a language", {{"LANG", "de_DE"}}, std::string("p"), "de"},
      {"empty --lang falls back", {{"LANG", "es_ES"}}, std::string(""), "es"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // With --lang ja and LANG it_IT the override is refused and LANG gives it. With LC_ALL set to
    // C, that variable is passed over and LANG fr_FR.UTF-8 gives fr.
    EXPECT_EQ(Utils::getDeviceLanguage(c.override, envOf(c.env)), c.expected);
  }
}

TEST(Utils, UnsupportedOverrideIsReported) {
  TraceCapture capture;
  // The environment is empty, so the fallback after the refused xx can only be the default, en.
  EXPECT_EQ(Utils::getDeviceLanguage(std::string("xx"), envOf({})), "en");
  EXPECT_TRUE(capture.contains("\"xx\" is not supported")) << capture.text();
}

}  // namespace
}  // namespace spider::locale
