// SPDX-License-Identifier: MIT
#include "app/SecondCopyMessage.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "base/TextTokens.h"
#include "locale/ResourceBundleParser.h"

namespace spider::app {
namespace {

constexpr const char* TEXT_KEY = "another_copy_msg";
constexpr const char* BUTTON_KEY = "another_copy_ok";

// The bundle of one language, or nothing when it cannot be read as one.
std::optional<locale::Bundle> readBundle(const std::string& assetsDir, const std::string& language) {
  const std::filesystem::path path = std::filesystem::path(assetsDir) / "locale" / language / "resources.txt";
  std::error_code ec;
  // The overloads taking an error code report failure without throwing, so a missing language
  // folder simply gives no bundle.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, ec);
  // The size is checked before the read, so an oversized file is never pulled into memory.
  if (ec || size > locale::MAX_BUNDLE_BYTES) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  locale::ParseResult parsed = locale::parseResourceBundle(bytes, true);
  if (!parsed.ok) return std::nullopt;
  return std::move(parsed.entries);
}

// No bundle, no such key and an empty value all come back as "", the one sign the caller tests
// before falling back.
std::string valueOf(const std::optional<locale::Bundle>& bundle, const char* key) {
  if (!bundle) return {};
  const auto it = bundle->find(key);
  return it == bundle->end() ? std::string() : it->second;
}

}  // namespace

// `fallback` is returned as it is, without filling #DIR#, so the caller must pass a finished text.
SecondCopyText secondCopyText(const std::string& assetsDir, const std::string& language, const std::string& dir,
                              const std::string& fallback) {
  const std::optional<locale::Bundle> chosen = readBundle(assetsDir, language);
  std::optional<locale::Bundle> english;
  // Each key falls back on its own: if the "de" bundle has the text but no button, the text stays
  // German and the button comes from "en". The English bundle is read only when first needed and,
  // once loaded, serves the second key too. For "en" itself a second read would be pointless.
  const auto lookUp = [&](const char* key) {
    std::string value = valueOf(chosen, key);
    if (value.empty() && language != "en") {
      if (!english) english = readBundle(assetsDir, "en");
      value = valueOf(english, key);
    }
    return value;
  };
  SecondCopyText out{lookUp(TEXT_KEY), lookUp(BUTTON_KEY)};
  // The path is filled last, so a #DIR# in the path itself stays as it is.
  out.text = out.text.empty() ? fallback : fillToken(out.text, "#DIR#", dir);
  if (out.button.empty()) out.button = "OK";
  return out;
}

}  // namespace spider::app
