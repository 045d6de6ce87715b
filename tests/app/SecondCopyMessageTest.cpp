// SPDX-License-Identifier: MIT
// The second copy's window text: in each shipped language, and what it falls back to when
// a bundle or its key is missing or is not a bundle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/SecondCopyMessage.h"
#include "locale/Utils.h"

namespace spider::app {
namespace {

namespace fs = std::filesystem;

const std::string DIR = "/home/player/.local/share/spider-tarvenko";
// Built from DIR, which must stay defined above it: constants of one file are initialised in
// order.
const std::string FALLBACK = "another copy of the game is using " + DIR;

TEST(SecondCopyMessage, EveryShippedLanguageNamesTheDirectoryInItsOwnWords) {
  // Equal texts collapse into one entry, so the size reaches the number of languages only if each
  // text differs from all the others.
  std::set<std::string> texts;
  for (const auto lang : locale::Utils::SUPPORTED_LANGUAGES) {
    SCOPED_TRACE(std::string(lang));
    const SecondCopyText t = secondCopyText(SPIDER_TEST_ASSET_DIR, std::string(lang), DIR, FALLBACK);
    EXPECT_NE(t.text, FALLBACK);
    EXPECT_NE(t.text.find(DIR), std::string::npos) << t.text;
    EXPECT_EQ(t.text.find("#DIR#"), std::string::npos) << t.text;
    EXPECT_EQ(t.button, "OK");
    texts.insert(t.text);
  }
  EXPECT_EQ(texts.size(), locale::Utils::SUPPORTED_LANGUAGES.size()) << "a language left in English";
}

TEST(SecondCopyMessage, FallsBackToEnglishThenToTheGivenText) {
  const fs::path root = fs::temp_directory_path() / ("spider_second_copy_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const auto write = [&](const std::string& lang, const std::string& bytes) {
    fs::create_directories(root / "locale" / lang);
    std::ofstream(root / "locale" / lang / "resources.txt", std::ios::binary) << bytes;
  };
  write("en", "another_copy_msg=In use: #DIR#\nanother_copy_ok=Fine\n");
  write("de", "yes=Ja\n");                                  // no such key
  // The explicit length of 20 keeps the three zero bytes after the 17 characters of
  // "another_copy_msg="; without it the string would end at the first zero.
  write("fr", std::string("another_copy_msg=\0\0\0", 20));  // not text
  // Message and button fall back separately, so an Italian text may appear with the English
  // button.
  write("it", "another_copy_msg=Usato: #DIR#\n");           // the button from English
  // The path exists but cannot be read as a file, so a test for mere existence would not be
  // enough.
  fs::create_directories(root / "locale" / "es" / "resources.txt");  // a directory, not a file
  struct Case {
    const char* name;
    std::string assets, lang, dir;
    SecondCopyText expected;
  };
  // The directory is put in once and not searched again: for "/tmp/#DIR#" a second pass would
  // replace the token inside the path itself. With no English bundle either, the given text is
  // used whole and the button is "OK".
  const std::vector<Case> cases = {
      {"the key missing", root, "de", DIR, {"In use: " + DIR, "Fine"}},
      {"a binary bundle", root, "fr", DIR, {"In use: " + DIR, "Fine"}},
      {"a directory for a bundle", root, "es", DIR, {"In use: " + DIR, "Fine"}},
      {"no bundle of the language", root, "pt", DIR, {"In use: " + DIR, "Fine"}},
      {"only the button missing", root, "it", DIR, {"Usato: " + DIR, "Fine"}},
      {"a path holding the token", root, "en", "/tmp/#DIR#", {"In use: /tmp/#DIR#", "Fine"}},
      {"no bundles at all", (root / "none").string(), "de", DIR, {FALLBACK, "OK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SecondCopyText t = secondCopyText(c.assets, c.lang, c.dir, FALLBACK);
    EXPECT_EQ(t.text, c.expected.text);
    EXPECT_EQ(t.button, c.expected.button);
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace spider::app
