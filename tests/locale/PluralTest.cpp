// SPDX-License-Identifier: MIT
// Counted words in the six languages: which counts take the form for one, and that every
// shipped bundle has a real form for one of each counted word.
#include "locale/Plural.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "locale/ResourceBundleParser.h"
#include "locale/Utils.h"

namespace spider::locale {
namespace {

// Pins the plural rule with a table of counts, then reads the resource files from the source tree
// to confirm that the keys it picks lead to real words. Each call to shipped() reads and parses
// its file afresh, so the tests share no bundle. Only the entries are kept from the parse result,
// with written \n escapes already turned into line feeds.
Bundle shipped(std::string_view lang) {
  std::ifstream in(std::string(SPIDER_SOURCE_ASSETS) + "/locale/" + std::string(lang) + "/resources.txt",
                   std::ios::binary);
  return parseResourceBundle(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), true)
      .entries;
}

TEST(Plural, WhichCountsTakeTheFormForOne) {
  struct Case {
    const char* language;
    std::int64_t count;
    bool one;
  } cases[] = {{"en", 1, true},  {"en", 0, false}, {"en", 2, false}, {"en", 21, false}, {"en", -1, false},
               {"de", 1, true},  {"de", 0, false}, {"es", 1, true},  {"es", 11, false}, {"it", 1, true},
               {"it", 0, false}, {"fr", 0, true},  {"fr", 1, true},  {"fr", 2, false},  {"pt", 0, true},
               {"pt", 1, true},  {"pt", 2, false}, {"xx", 1, true},  {"xx", 0, false}};
  for (const Case& c : cases) {
    // French and Portuguese take the form for one at 0 as well as 1; the other languages, and the
    // unknown "xx", take it at 1 alone. 21 and -1 stay plural in English.
    EXPECT_EQ(takesFormForOne(c.language, c.count), c.one) << c.language << " " << c.count;
    // The form for one lives under a suffixed key: 0 moves looks up "moves_one" in French but
    // "moves" in English.
    EXPECT_EQ(countedKey("moves", c.language, c.count), c.one ? "moves_one" : "moves") << c.language << " " << c.count;
  }
}

TEST(Plural, EveryLanguageSaysOneMoveAndOnePoint) {
  struct Words {
    const char* language;
    const char *move, *moves, *point;
  } words[] = {{"pt", "jogada", "jogadas", "Ponto"}, {"en", "move", "moves", "Point"},
               {"de", "Zug", "Züge", "Punkt"},       {"fr", "coup", "coups", "Point"},
               {"es", "movimiento", "movimientos", "Punto"}, {"it", "mossa", "mosse", "Punto"}};
  // A language added to the supported list without a row here stops the test.
  ASSERT_EQ(std::size(words), Utils::SUPPORTED_LANGUAGES.size());
  for (const Words& w : words) {
    SCOPED_TRACE(w.language);
    const Bundle b = shipped(w.language);
    EXPECT_EQ(b.at(countedKey("moves", w.language, 1)), w.move);
    EXPECT_EQ(b.at(countedKey("moves", w.language, 2)), w.moves);
    EXPECT_EQ(b.at(countedKey("points", w.language, 1)), w.point);
    EXPECT_NE(b.at("points_one"), b.at("points"));
  }
}

TEST(Plural, NoSentenceRunsIntoTheNext) {
  // "game.Would": a full stop, question or exclamation mark glued to the next sentence.
  static const std::regex glued(R"([a-z][.?!][A-Z])");
  for (const auto lang : Utils::SUPPORTED_LANGUAGES)
    for (const auto& [key, value] : shipped(lang))
      EXPECT_FALSE(std::regex_search(value, glued)) << lang << " " << key << ": " << value;
}

}  // namespace
}  // namespace spider::locale
