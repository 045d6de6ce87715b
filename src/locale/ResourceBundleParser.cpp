// SPDX-License-Identifier: MIT
#include "locale/ResourceBundleParser.h"

namespace spider::locale {
namespace {

// Turns raw file bytes into a key/value map or an error text. parseResourceBundle() first refuses
// oversized and binary input, then repairs the UTF-8 into its own string and walks that line by
// line through views, copying only what goes into the map. The order matters: the later steps can
// then count on valid UTF-8, and the byte order mark is dropped before the first key is read.
constexpr std::string_view WHITE_SPACE = " \t\r\n\f";
constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Returns a view into the argument, so the text behind it must stay alive; a blank text gives an
// empty view.
std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(WHITE_SPACE);
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(WHITE_SPACE);
  return s.substr(first, last - first + 1);
}

std::string expandLineBreaks(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Only the pair of backslash and n is replaced. Any other backslash stays, also one at the
    // very end, which the length test keeps from reading past the text.
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// Control characters other than the white space a text file may hold mean the file is
// not text (an image, an archive, a truncated download).
bool isBinaryByte(unsigned char b) {
  return b < 0x20 && b != '\t' && b != '\n' && b != '\v' && b != '\f' && b != '\r';
}

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is invalid
// (overlong forms, surrogates and code points above U+10FFFF are invalid).
std::size_t validSequenceLength(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) return 1;
  std::size_t len = 0;
  // Only the second byte has narrower bounds for some lead bytes: E0 80 would be an overlong form,
  // ED A0 a surrogate, and F4 90 lies above U+10FFFF.
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused here, before its missing bytes are read.
  if (i + len > s.size()) return 0;
  const unsigned char b1 = byte(i + 1);
  if (b1 < lo || b1 > hi) return 0;
  for (std::size_t k = 2; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  return len;
}

}  // namespace

// After a bad byte the scan moves on by one byte only, so valid text right behind it survives: E2
// 82 followed by "A" becomes two replacement characters and "A", counted as 2.
std::size_t repairUtf8(std::string_view in, std::string& out) {
  out.clear();
  out.reserve(in.size());
  std::size_t repaired = 0;
  std::size_t i = 0;
  while (i < in.size()) {
    const std::size_t len = validSequenceLength(in, i);
    if (len == 0) {
      out.append(REPLACEMENT);
      ++repaired;
      ++i;
    } else {
      out.append(in.substr(i, len));
      i += len;
    }
  }
  return repaired;
}

ParseResult parseResourceBundle(std::string_view bytes, bool useLineBreak) {
  ParseResult result;
  if (bytes.size() > MAX_BUNDLE_BYTES) {
    result.error = "bundle of " + std::to_string(bytes.size()) + " bytes exceeds the limit of " +
                   std::to_string(MAX_BUNDLE_BYTES);
    return result;
  }
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (isBinaryByte(static_cast<unsigned char>(bytes[i]))) {
      result.error = "binary content (control byte " +
                     std::to_string(static_cast<unsigned char>(bytes[i])) + " at offset " +
                     std::to_string(i) + ")";
      return result;
    }
  }
  std::string text;
  result.repairedSequences = repairUtf8(bytes, text);
  std::string_view rest(text);
  // An editor's byte order mark would otherwise become part of the first key.
  if (rest.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) rest.remove_prefix(BYTE_ORDER_MARK.size());

  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);

    const auto firstEq = line.find('=');
    // Lines without "=" are passed over as comments or blanks and are not counted in ignoredLines.
    if (firstEq == std::string_view::npos) continue;
    const std::string_view key = trim(line.substr(0, firstEq));
    std::string_view rawValue = line.substr(firstEq + 1);
    // Cuts at a second "=": for "a = b = c" the value is " b " before trimming.
    rawValue = rawValue.substr(0, rawValue.find('='));
    if (key.empty()) {
      // "=" alone or "= text": nothing could ever look it up.
      ++result.ignoredLines;
      continue;
    }
    const std::string value = useLineBreak ? expandLineBreaks(rawValue) : std::string(rawValue);
    // Trimming comes after the expansion, so line feeds at either end of a value are removed too.
    // It also takes the carriage return of a CRLF line. An empty value is stored as an entry.
    result.entries[std::string(key)] = std::string(trim(value));
  }
  if (result.entries.empty()) {
    result.error = "no key defined";
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace spider::locale
