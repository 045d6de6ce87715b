// SPDX-License-Identifier: MIT
// The six bundles we ship: same keys, real translations, matching placeholders and markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "locale/ResourceBundleParser.h"
#include "locale/Utils.h"

namespace spider::locale {
namespace {

// Ad-unit identifiers are settings, filled per build, never translations.
const std::set<std::string> SETTINGS = {"admob_android", "admob_ios", "admob_full"};

// Returns the raw bytes, because some checks concern the source and not the parsed result. Binary
// mode keeps carriage returns visible to them. A file that cannot be opened reads as empty, which
// the parser refuses.
std::string readShipped(std::string_view lang) {
  std::ifstream in(std::string(SPIDER_SOURCE_ASSETS) + "/locale/" + std::string(lang) + "/resources.txt",
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "{0}" placeholders and "#SCORE#"-style markers, sorted, with repeats.
std::multiset<std::string> tokensOf(const std::string& value) {
  static const std::regex token(R"(\{[0-9]+\}|#[A-Z]+#)");
  // Translations may reorder placeholders but not lose or repeat one: "{0} {0}" and "{0}" compare
  // as different. The English share_body gives four tokens: #SCORE#, #TIME#, #MOVES# and #URL#.
  std::multiset<std::string> out;
  // A default-constructed iterator marks the end of the matches.
  for (auto it = std::sregex_iterator(value.begin(), value.end(), token); it != std::sregex_iterator(); ++it) {
    out.insert(it->str());
  }
  return out;
}

// Counts on the raw text, since the parsed entries keep only the last of several equal keys. Each
// key is taken exactly as written before the first "=".
std::map<std::string, int> keyOccurrences(const std::string& text) {
  std::map<std::string, int> seen;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    // The last line may lack a line feed; start then moves past the end and the loop stops.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const auto eq = line.find('=');
    if (eq != std::string::npos) ++seen[line.substr(0, eq)];
    start = end + 1;
  }
  return seen;
}

TEST(ShippedBundles, EveryLanguageIsCompleteAndConsistent) {
  // The yardstick for every language. English also runs through the loop, so its own values get
  // the checks for emptiness, escapes and duplicates.
  const ParseResult english = parseResourceBundle(readShipped("en"), true);
  ASSERT_TRUE(english.ok) << english.error;
  for (const auto lang : Utils::SUPPORTED_LANGUAGES) {
    SCOPED_TRACE(std::string(lang));
    const std::string text = readShipped(lang);
    const ParseResult bundle = parseResourceBundle(text, true);
    ASSERT_TRUE(bundle.ok) << bundle.error;
    EXPECT_EQ(bundle.repairedSequences, 0u) << "not valid UTF-8";

    std::set<std::string> keys, englishKeys;
    for (const auto& [k, v] : bundle.entries) keys.insert(k);
    for (const auto& [k, v] : english.entries) englishKeys.insert(k);
    // Comparing whole sets catches keys that are missing as well as keys that English does not
    // have.
    EXPECT_EQ(keys, englishKeys);

    for (const auto& [key, value] : bundle.entries) {
      SCOPED_TRACE(key);
      if (SETTINGS.count(key) != 0) {
        // These must stay empty in the source tree, so they skip the translation checks below.
        EXPECT_EQ(value, "");
        continue;
      }
      EXPECT_NE(value, "");
      // find and not at: a key unknown to English was already reported above, and that expectation
      // does not stop the test.
      const auto en = english.entries.find(key);
      if (en != english.entries.end()) {
        EXPECT_EQ(tokensOf(value), tokensOf(en->second));
      }
      // Looks for a backslash followed by n, not for a line feed.
      EXPECT_EQ(value.find("\\n"), std::string::npos) << "escape not turned into a line break";
    }

    // A second "=" would silently cut a value; a repeated key would hide a translation.
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
      const auto end = text.find('\n', lineStart);
      // On a last line without a line feed, end is npos; the length is then far too large and
      // substr clips it to the text.
      const std::string line = text.substr(lineStart, end - lineStart);
      EXPECT_LE(std::count(line.begin(), line.end(), '='), 1) << line;
      EXPECT_EQ(line.find('\r'), std::string::npos) << line;
      // Needed because npos + 1 wraps to 0 and would start the scan again from the top.
      if (end == std::string::npos) break;
      lineStart = end + 1;
    }
    for (const auto& [key, count] : keyOccurrences(text)) {
      // The Portuguese file holds this key twice and the parser keeps the later value; any other
      // repeat fails.
      const int expected = (lang == "pt" && key == "share.subject") ? 2 : 1;
      EXPECT_EQ(count, expected) << key;
    }

    const std::string& rules = bundle.entries.at("rules_text");
    std::vector<std::string> paragraphs;
    // Steps over the two line feeds: in "A\n\nB" the first piece ends at 1 and the next starts at
    // 3. After the last piece, at becomes size + 2 and ends the loop.
    for (std::size_t at = 0, next; at <= rules.size(); at = next + 2) {
      next = rules.find("\n\n", at);
      if (next == std::string::npos) next = rules.size();
      paragraphs.push_back(rules.substr(at, next - at));
    }
    EXPECT_EQ(paragraphs.size(), 3u) << "three paragraphs";
    for (const auto& p : paragraphs) {
      // Counts bytes, so an accented letter counts as more than one.
      EXPECT_GE(p.size(), 40u) << p;
      // A single line feed inside a paragraph would force a break where the text should wrap by
      // itself.
      EXPECT_EQ(p.find('\n'), std::string::npos) << p;
    }
    EXPECT_NE(rules.find("10"), std::string::npos) << "the deal of 10 cards";
    EXPECT_EQ(bundle.entries.at("button.inviteFriends"), "Invite-friends_" + std::string(lang));
  }
}

TEST(ShippedBundles, EnglishValuesAreTheGivenOnes) {
  const ParseResult en = parseResourceBundle(readShipped("en"), true);
  ASSERT_TRUE(en.ok);
  const std::map<std::string, std::string> given = {
      {"easy_upper", "EASY"}, {"difficult", "Difficulty:"}, {"moves", "moves"},
      {"stats_victories", "Wins"}, {"popup_new_game_tite", "New Game"},
      {"popup_load_game_msg", "You have an unfinished game. Would you like to continue or start a new game?"},
      {"game_menu_preferences", "OPTIONS"}, {"rating_title", "Rate Spider Vidaravod"},
      {"rating_btn_cancel", "Don't ask again"},
      {"share_body", "Come play Vidaravod with me! I just won with #SCORE# points in #TIME# seconds and #MOVES# moves.\n\n#URL#"},
      {"share.subject", "Let's play {0}!"}, {"share_title", "Spider Vidaravod Tarvenko"},
  };
  // at() throws on a missing key, which also fails the test.
  for (const auto& [key, value] : given) EXPECT_EQ(en.entries.at(key), value) << key;
}

TEST(ShippedBundles, TranslationsAreNotEnglishLeftovers) {
  const ParseResult en = parseResourceBundle(readShipped("en"), true);
  // Short labels may coincide across languages ("NORMAL", "Options", "No"); sentences must not.
  for (const auto lang : Utils::SUPPORTED_LANGUAGES) {
    // English would match itself on every sentence.
    if (lang == "en") continue;
    const ParseResult bundle = parseResourceBundle(readShipped(lang), true);
    for (const auto& [key, value] : bundle.entries) {
      const std::string& english = en.entries.at(key);
      // A space in the English value is what marks it as a sentence; share_title has spaces too
      // but is exempt.
      if (english.find(' ') == std::string::npos || key == "share_title") continue;
      EXPECT_NE(value, english) << lang << " " << key;
    }
  }
}

}  // namespace
}  // namespace spider::locale
