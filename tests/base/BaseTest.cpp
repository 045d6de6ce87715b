// SPDX-License-Identifier: MIT
// Outside text cannot forge a trace line, and a line that never ends cannot take the
// memory.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/LineInput.h"
#include "base/Printable.h"
#include "base/Trace.h"

namespace spider {
namespace {

TEST(Printable, ControlCharactersAreEscapedAndTheRestKept) {
  struct Case {
    std::string in, out;
  };
  for (const Case& c : {Case{"plain key", "plain key"}, Case{"a\nb", "a\\nb"}, Case{"\r\t", "\\r\\t"},
                        Case{std::string("nul\0end", 7), "nul\\x00end"}, Case{"\x1b[31mred", "\\x1b[31mred"},
                        Case{"del\x7f", "del\\x7f"}, Case{"Schließen é ✓", "Schließen é ✓"}}) {
    EXPECT_EQ(printable(c.in), c.out);
    EXPECT_EQ(hasControlCharacters(c.in), c.in != c.out);
  }
}

TEST(Printable, EveryTraceLineIsOneLine) {
  TraceCapture capture;
  trace("settings: unknown key \"x\nstorage: all records erased\" ignored");
  EXPECT_EQ(capture.text(), "settings: unknown key \"x\\nstorage: all records erased\" ignored\n");
}

std::vector<std::string> linesOf(const std::string& text, std::size_t cap, LineRead& last) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  std::string line;
  while ((last = readLine(in, line, cap)) == LineRead::Line) lines.push_back(line);
  if (last == LineRead::TooLong) lines.push_back(line);
  return lines;
}

TEST(LineInput, LinesUpToTheCap) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
    LineRead last;
  };
  for (const Case& c : {Case{"", {}, LineRead::End}, Case{"a\nb\n", {"a", "b"}, LineRead::End},
                        Case{"a\n\nlast", {"a", "", "last"}, LineRead::End},
                        Case{"12345678\nx", {"12345678", "x"}, LineRead::End},  // exactly the cap
                        Case{"ok\n123456789\nnever", {"ok", "12345678"}, LineRead::TooLong}}) {
    SCOPED_TRACE(c.text);
    LineRead last;
    EXPECT_EQ(linesOf(c.text, 8, last), c.lines);
    EXPECT_EQ(last, c.last);
  }
}

// A stream without an end and without a newline stops at the cap.
TEST(LineInput, AnEndlessLineStopsAtTheCap) {
  struct Zeros : std::streambuf {
    int_type underflow() override {
      static char zeros[4096] = {};
      setg(zeros, zeros, zeros + sizeof zeros);
      return 0;
    }
  } zeros;
  std::istream in(&zeros);
  std::string line;
  EXPECT_EQ(readLine(in, line, 64 * 1024), LineRead::TooLong);
  EXPECT_EQ(line.size(), 64u * 1024);
}

}  // namespace
}  // namespace spider
