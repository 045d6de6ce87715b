// SPDX-License-Identifier: MIT
// The three source forms of rendered text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "locale/TextFlowParser.h"

namespace spider::locale {
namespace {

// Runs one table of sources through the parser in its three forms and compares the resulting text.
// Plain text comes back untouched, while the two markup forms drop their tags, turn breaks and
// paragraph ends into line feeds, and accept different sets of tags.
TEST(TextFlowParser, Forms) {
  const auto P = TextSourceForm::Plain;
  const auto H = TextSourceForm::Html;
  const auto T = TextSourceForm::TextLayout;
  const struct {
    TextSourceForm form;
    const char* source;
    // nullopt means that the whole source is refused, with no partial text. An empty string is a
    // success, as the last case shows.
    std::optional<std::string> expected;
  } cases[] = {
      {P, "<b>as  is</b>\n", std::string("<b>as  is</b>\n")},
      {H, "<b>Bold</b> and <i>it</i>", std::string("Bold and it")},
      {H, "  many \n  spaces  ", std::string("many spaces")},
      {H, "a<br>b<br/>c", std::string("a\nb\nc")},
      {H, "<p>one</p><p>two</p>", std::string("one\ntwo")},
      {H, "<P ALIGN='left'>x</P>", std::string("x")},
      {H, "<font face=\"Arial\" size=\"20\">F</font>", std::string("F")},
      {H, "&lt;&amp;&gt; &quot;&apos; &#233;&#xE9;&nbsp;!", std::string("<&> \"' \xC3\xA9\xC3\xA9\xC2\xA0!")},
      {H, "Opções à l’As", std::string("Opções à l’As")},
      {H, "<b>open", std::nullopt},
      {H, "</b>", std::nullopt},
      {H, "<b><i>x</b></i>", std::nullopt},
      {H, "<script>x</script>", std::nullopt},
      {H, "a < b", std::nullopt},
      {H, "a &unknown; b", std::nullopt},
      {H, "&#0;", std::nullopt},
      {H, "&#xD800;", std::nullopt},
      {H, "<TextFlow>x</TextFlow>", std::nullopt},
      {T, "<TextFlow><p>a<tab/>b</p><p>c</p></TextFlow>", std::string("a\tb\nc")},
      {T, "<p><span>x</span></p>", std::string("x")},
      {T, "<p><TextFlow>x</TextFlow></p>", std::nullopt},
      {T, "<b>x</b>", std::nullopt},
      {T, "", std::string("")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    // Paragraphs are separated, not ended, by a line feed: two give "one\ntwo". Crossed tags, a
    // bare "<" and character numbers such as 0 or D800 all refuse the source.
    EXPECT_EQ(parseTextFlow(c.form, c.source), c.expected);
  }
}

}  // namespace
}  // namespace spider::locale
