// SPDX-License-Identifier: MIT
#include "locale/TextFlowParser.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

namespace spider::locale {
namespace {

// Reduces markup to plain text in one pass, with a stack of open tags to check the nesting.
// Styling tags are checked and dropped; only paragraphs, line breaks and tabs leave a trace in the
// output. White space is held back as a pending flag until real text follows, which collapses runs
// and trims paragraph edges. The first error ends the parse with no partial result.
std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Writes one to four bytes by the size of the code point, without checking it; decodeEntity()
// rejects bad ones first. For example 0xA0 gives C2 A0.
void appendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes "&name;" at s[i] (s[i] == '&'); returns the bytes consumed, 0 when invalid.
std::size_t decodeEntity(std::string_view s, std::size_t i, std::string& out) {
  const auto semi = s.find(';', i);
  // The limit leaves at most nine characters between "&" and ";", so a numeric entity has at most
  // eight digits and the sum below cannot overflow.
  if (semi == std::string_view::npos || semi - i > 10) return 0;
  const std::string_view name = s.substr(i + 1, semi - i - 1);
  static const std::pair<std::string_view, unsigned long> NAMED[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
  for (const auto& [n, cp] : NAMED) {
    // Names are compared exactly, so "&AMP;" is invalid although tag names ignore case.
    if (name == n) {
      appendUtf8(out, cp);
      return semi - i + 1;
    }
  }
  if (name.size() >= 2 && name[0] == '#') {
    // For "&#x41;" the digits are "41", which gives 4 * 16 + 1 = 65, the letter A, and 6 bytes
    // consumed.
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    unsigned long cp = 0;
    for (const char c : digits) {
      const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : hex && std::isxdigit(static_cast<unsigned char>(c)) ? std::tolower(c) - 'a' + 10
                                                                          : -1;
      if (v < 0) return 0;
      cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(v);
    }
    // Zero, surrogates and values above U+10FFFF have no valid UTF-8 form to append.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    appendUtf8(out, cp);
    return semi - i + 1;
  }
  return 0;
}

struct Markup {
  std::set<std::string> tags;
  std::string root;  // a tag that may only wrap the whole text ("" for none)
};

// Both tables are built once, on first use, and the returned reference stays valid afterwards.
const Markup& markupFor(TextSourceForm form) {
  static const Markup HTML{{"p", "br", "b", "strong", "i", "em", "u", "span", "font"}, ""};
  static const Markup FLOW{{"textflow", "p", "span", "br", "tab"}, "textflow"};
  return form == TextSourceForm::Html ? HTML : FLOW;
}

}  // namespace

std::optional<std::string> parseTextFlow(TextSourceForm form, std::string_view source) {
  if (form == TextSourceForm::Plain) return std::string(source);
  const Markup& markup = markupFor(form);
  std::string out;
  std::vector<std::string> open;
  bool pendingSpace = false;
  const auto flushSpace = [&] {
    // No space is written at the start of the text or of a line.
    if (pendingSpace && !out.empty() && out.back() != '\n') out.push_back(' ');
    pendingSpace = false;
  };
  const auto endParagraph = [&] {
    pendingSpace = false;
    // Runs at both the start and the end of a paragraph; the test for an existing line feed keeps
    // "<p>a</p><p>b</p>" at "a\nb", without an empty line between.
    if (!out.empty() && out.back() != '\n') out.push_back('\n');
  };

  std::size_t i = 0;
  while (i < source.size()) {
    const char c = source[i];
    if (c == '<') {
      const auto close = source.find('>', i);
      if (close == std::string_view::npos) return std::nullopt;
      std::string_view inside = source.substr(i + 1, close - i - 1);
      i = close + 1;
      const bool closing = !inside.empty() && inside.front() == '/';
      if (closing) inside.remove_prefix(1);
      const bool selfClosing = !inside.empty() && inside.back() == '/';
      if (selfClosing) inside.remove_suffix(1);
      const auto nameEnd = inside.find_first_of(" \t\r\n");
      // The name ends at the first white space, so attributes are skipped unread.
      const std::string name = lower(inside.substr(0, nameEnd));
      if (markup.tags.count(name) == 0) return std::nullopt;
      if (name == "br") {
        if (closing) return std::nullopt;
        pendingSpace = false;
        // Added without looking at what precedes it, so two br tags in a row do leave an empty
        // line.
        out.push_back('\n');
        continue;
      }
      if (name == "tab") {
        if (closing) return std::nullopt;
        flushSpace();
        out.push_back('\t');
        continue;
      }
      if (closing) {
        // Tags must close in reverse order of opening: "<b><i>x</b></i>" fails at "</b>" because i
        // is still on top.
        if (open.empty() || open.back() != name) return std::nullopt;
        open.pop_back();
        if (name == "p") endParagraph();
        continue;
      }
      // The root tag is refused inside any open tag.
      if (name == markup.root && !open.empty()) return std::nullopt;
      if (name == "p") endParagraph();
      // A self-closing tag has no end to wait for, so it is not put on the stack; "<p/>" still
      // breaks the paragraph.
      if (!selfClosing) open.push_back(name);
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
      pendingSpace = true;
      ++i;
      continue;
    }
    // The held space goes out before the text or entity it precedes. A decoded "&nbsp;" is not
    // collapsed, since it goes straight to the output.
    flushSpace();
    if (c == '&') {
      const std::size_t used = decodeEntity(source, i, out);
      if (used == 0) return std::nullopt;
      i += used;
      continue;
    }
    out.push_back(c);
    ++i;
  }
  // A tag still open at the end of the source makes the whole text invalid.
  if (!open.empty()) return std::nullopt;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace spider::locale
