// SPDX-License-Identifier: MIT
#include "net/Url.h"

#include <cctype>

namespace spider::net {
namespace {

// Builds web addresses from parts and checks or shortens given ones, using views and no shared
// state. makeUrl() joins base and path as written and sends just the parameters through
// queryString() and percentEncode(), so a path must arrive already encoded. isBaseAddress() splits
// an address into scheme, authority and path and gives each piece to its own small check.
// Characters are handled as unsigned char, because the cctype functions are undefined for negative
// values.
bool isUnreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// The prefix must be lower case, since only the text is lowered before comparing.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Length of "http://" or "https://" at the start, 0 when neither.
std::size_t schemeLength(std::string_view url) {
  if (startsWithNoCase(url, "https://")) return 8;
  if (startsWithNoCase(url, "http://")) return 7;
  return 0;
}

bool isHostCharacter(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_'; }

bool isHost(std::string_view host) {
  if (host.empty()) return false;
  if (host.front() == '[') {
    // The shortest bracketed form has one character inside. For "[::1]" the loop sees "::1"; it
    // checks the characters, not how they are grouped.
    if (host.size() < 3 || host.back() != ']') return false;
    for (unsigned char c : host.substr(1, host.size() - 2))
      if (!std::isxdigit(c) && c != ':' && c != '.') return false;
    return true;
  }
  if (host.front() == '.' || host.front() == '-') return false;
  for (unsigned char c : host)
    if (!isHostCharacter(c)) return false;
  return true;
}

bool isPort(std::string_view port) {
  // At most five digits keeps the value at 99999 or less, so the sum cannot overflow before the
  // range check.
  if (port.empty() || port.size() > 5) return false;
  unsigned value = 0;
  for (unsigned char c : port) {
    if (!std::isdigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

// Printable ASCII that may stand in a path as written (RFC 3986 path characters and '%').
bool isPathCharacter(unsigned char c) {
  if (c <= 0x20 || c >= 0x7f) return false;
  switch (c) {
    // '?' and '#' would start a query or fragment inside a base address, and makeUrl() appends its
    // own '?' later.
    case '?': case '#': case '\\': case '"': case '<': case '>': case '^': case '`':
    case '{': case '|': case '}':
      return false;
    default:
      return true;
  }
}

}  // namespace

std::string percentEncode(std::string_view value) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (unsigned char c : value) {
    if (isUnreserved(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      // High half first, then low half: byte 0xE9 gives 14 and 9, written as "%E9".
      out.push_back(HEX[c >> 4]);
      out.push_back(HEX[c & 0x0f]);
    }
  }
  return out;
}

std::string queryString(const QueryParams& params) {
  std::string out;
  for (const auto& [key, value] : params) {
    // Every pair writes at least its '=', so a non-empty result means an earlier pair exists, even
    // one with an empty key.
    if (!out.empty()) out.push_back('&');
    out += percentEncode(key);
    out.push_back('=');
    out += percentEncode(value);
  }
  return out;
}

std::string makeUrl(std::string_view base, std::string_view path, const QueryParams& params) {
  std::string out(base);
  if (!out.empty() && out.back() == '/' && !path.empty() && path.front() == '/') path.remove_prefix(1);
  else if (!out.empty() && out.back() != '/' && !path.empty() && path.front() != '/') out.push_back('/');
  out += path;
  if (!params.empty()) {
    out.push_back('?');
    out += queryString(params);
  }
  return out;
}

bool isBaseAddress(std::string_view address) {
  const std::size_t start = schemeLength(address);
  if (start == 0) return false;
  const std::string_view rest = address.substr(start);
  const std::size_t slash = rest.find('/');
  // Without a slash the length is npos, which takes the whole rest as authority.
  const std::string_view authority = rest.substr(0, slash);
  const std::string_view path = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
  for (unsigned char c : path)
    if (!isPathCharacter(c)) return false;
  // The port follows the last ':' outside an IPv6 address's brackets.
  const std::size_t bracket = authority.rfind(']');
  // In "[::1]:8080" the last ':' is at 5, after the bracket at 4, so a port follows. In "[::1]" it
  // is at 2, so the whole text is the host.
  const std::size_t colon = authority.rfind(':');
  if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket))
    return isHost(authority.substr(0, colon)) && isPort(authority.substr(colon + 1));
  return isHost(authority);
}

bool hasWebScheme(std::string_view url) { return schemeLength(url) != 0; }

std::string addressForLog(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
  // Cut first, so a '/' or '@' inside the query cannot mislead the searches below.
  url = url.substr(0, url.find_first_of("?#"));
  const std::size_t slash = url.find('/');
  const std::size_t at = url.substr(0, slash).rfind('@');
  if (at != std::string_view::npos) url.remove_prefix(at + 1);
  return std::string(url);
}

}  // namespace spider::net
