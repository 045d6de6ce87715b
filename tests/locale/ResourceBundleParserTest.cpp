// SPDX-License-Identifier: MIT
// The bundle text format: splitting, escapes, trimming, duplicates and hostile bytes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "locale/ResourceBundleParser.h"

namespace spider::locale {
namespace {

// Runs short texts through the parser and checks what it stores, what it repairs or skips, and
// what it refuses. Most tests are tables of cases, and every call returns its own result with
// entries, counters and error text, so no case depends on another. Accepted input must report ok;
// refused input must give a matching error and no entries.
struct LineCase {
  const char* label;
  std::string text;
  bool useLineBreak;
  std::string key;
  std::optional<std::string> value;  // nullopt: the key must be absent
};

TEST(ResourceBundleParser, LinesBecomeKeysAndValues) {
  // Escapes are turned into line feeds before trimming, which is why "\nmiddle\n" loses both ends.
  // Bytes that are not valid UTF-8 become one replacement character each, so the two bytes of a
  // truncated sequence give two. The literal "\xFF" "b" is split because b would otherwise be read
  // as another hex digit.
  const LineCase cases[] = {
      {"blank before = is trimmed", "popup_clear_stats_msg =Do you really want to clean your stats?", true,
       "popup_clear_stats_msg", "Do you really want to clean your stats?"},
      {"blanks and tabs on both sides", " \tk \t=  v  \t", false, "k", "v"},
      {"text after a second = is dropped", "k = a=b", false, "k", "a"},
      {"escape becomes a line feed", "k=one\\n\\ntwo", true, "k", "one\n\ntwo"},
      {"escape stays without the flag", "k=one\\ntwo", false, "k", "one\\ntwo"},
      {"escape at the ends is trimmed away", "k=\\nmiddle\\n", true, "k", "middle"},
      {"carriage return before line feed", "a=1\r\nk=v\r\n", false, "k", "v"},
      {"a lone carriage return does not split", "k=v\rx=y", false, "k", "v\rx"},
      {"later duplicate wins", "k=first\nk=second", false, "k", "second"},
      {"line without = is ignored", "k\nj=1", false, "k", std::nullopt},
      {"key with no value is kept empty", "k=\nj=1", false, "k", ""},
      {"line with only = defines nothing", "=\nj=1", false, "", std::nullopt},
      {"no comment syntax", "# note=x", false, "# note", "x"},
      {"byte order mark is not part of the key", "\xEF\xBB\xBFk=v", false, "k", "v"},
      {"accents survive", "k=Opções à l’As", false, "k", "Opções à l’As"},
      {"no-break space inside is kept", "k=Aide\xC2\xA0:", false, "k", "Aide\xC2\xA0:"},
      {"invalid UTF-8 is replaced", "k=a\xFF" "b", false, "k", "a\xEF\xBF\xBD" "b"},
      {"overlong form is replaced", "k=\xC0\xAF", false, "k", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"truncated sequence at end", "k=\xE2\x82", false, "k", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const ParseResult r = parseResourceBundle(c.text, c.useLineBreak);
    ASSERT_TRUE(r.ok) << r.error;
    const auto it = r.entries.find(c.key);
    // An absent key and an empty value are different results: "k" alone defines nothing, while
    // "k=" stores "".
    if (c.value) {
      // Has to stop the test here, since the next line reads through the iterator.
      ASSERT_NE(it, r.entries.end());
      EXPECT_EQ(it->second, *c.value);
    } else {
      EXPECT_EQ(it, r.entries.end());
    }
  }
}

TEST(ResourceBundleParser, CountsWhatItRepairedAndSkipped) {
  // The two bad bytes in a's value count as two repairs. "=" and "= orphan" have no key and count
  // as ignored, which leaves a and b.
  const ParseResult r = parseResourceBundle("a=\xFF\xFE\n=\n= orphan\nb=ok", false);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.repairedSequences, 2u);
  EXPECT_EQ(r.ignoredLines, 2u);
  EXPECT_EQ(r.entries.size(), 2u);
}

struct RejectCase {
  const char* label;
  std::string bytes;
  const char* errorPart;
};

TEST(ResourceBundleParser, RejectsWhatIsNotABundle) {
  // The explicit length 5 keeps the NUL and the w after it, which a plain literal would lose. The
  // oversized text has no "=" either, yet must be refused for its size, so that check comes first.
  const RejectCase cases[] = {
      {"empty", "", "no key"},
      {"only blank lines", "\n\r\n  \n", "no key"},
      {"only =", "=\n=\n", "no key"},
      {"NUL byte", std::string("k=v\0w", 5), "binary"},
      {"image header", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", "binary"},
      {"over the size cap", std::string(MAX_BUNDLE_BYTES + 1, 'a'), "limit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const ParseResult r = parseResourceBundle(c.bytes, true);
    EXPECT_FALSE(r.ok);
    // Nothing is kept from refused input, not even the k=v that stands before the NUL.
    EXPECT_TRUE(r.entries.empty());
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
  }
}

TEST(ResourceBundleParser, AcceptsABundleAtTheSizeCap) {
  std::string bytes = "k=v\n";
  // Pads to exactly the cap with a line that has no "=" and is ignored. The limit is inclusive:
  // one byte more is refused above.
  bytes.resize(MAX_BUNDLE_BYTES, 'x');
  EXPECT_TRUE(parseResourceBundle(bytes, true).ok);
}

}  // namespace
}  // namespace spider::locale
