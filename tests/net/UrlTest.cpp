// SPDX-License-Identifier: MIT
// Address helpers: query values can never break out of their place, server settings are
// checked by form, and what a log may show of an address.
#include <gtest/gtest.h>

#include "net/Url.h"

namespace spider::net {
namespace {

// A space becomes %20 and a plus sign %2B, so a reader that takes "+" for a space still gets the
// right text back. Encoding works byte by byte: the two bytes C3 A7 give two escapes.
TEST(Url, PercentEncodingKeepsOnlyUnreservedCharacters) {
  struct Case {
    std::string in, out;
  };
  // The case with a NUL inside passes its length, 3, because a std::string built from the bare
  // literal would end at the NUL and test only "a".
  const Case cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"pt-BR", "pt-BR"},
      {"a b", "a%20b"},
      {"a+b", "a%2Bb"},
      {"k=v&x=y", "k%3Dv%26x%3Dy"},
      {"#frag?q", "%23frag%3Fq"},
      {"/path%", "%2Fpath%25"},
      {"\r\n", "%0D%0A"},
      {std::string("a\0b", 3), "a%00b"},
      {"\xc3\xa7", "%C3%A7"},  // UTF-8 bytes, upper-case hex
      {"\xff", "%FF"},
      {"!*'();:@$,[]", "%21%2A%27%28%29%3B%3A%40%24%2C%5B%5D"},
  };
  for (const Case& c : cases) EXPECT_EQ(percentEncode(c.in), c.out) << c.in;
}

TEST(Url, QueriesAndJoinedAddresses) {
  EXPECT_EQ(queryString({}), "");
  EXPECT_EQ(queryString({{"applicationName", "DARUVIVUR_ARAREZ"}, {"country", "ZZ"}, {"version", "1.0.0"}}),
            "applicationName=DARUVIVUR_ARAREZ&country=ZZ&version=1.0.0");
  // Keys are encoded like values, so the "&" and "=" inside "c&d=e" cannot start a second pair.
  EXPECT_EQ(queryString({{"a b", "c&d=e"}}), "a%20b=c%26d%3De");

  EXPECT_EQ(makeUrl("https://h", "/site/x"), "https://h/site/x");
  EXPECT_EQ(makeUrl("https://h/", "/site/x"), "https://h/site/x");
  EXPECT_EQ(makeUrl("https://h/base", "site/x"), "https://h/base/site/x");
  EXPECT_EQ(makeUrl("https://h:8443/base/", "site/x", {{"locale", "pt_BR"}, {"version", "1.0"}}),
            "https://h:8443/base/site/x?locale=pt_BR&version=1.0");
  // An empty path adds no slash, so the query follows the port directly.
  EXPECT_EQ(makeUrl("http://127.0.0.1:9", "", {{"q", "a?b"}}), "http://127.0.0.1:9?q=a%3Fb");
}

TEST(Url, BaseAddressSettings) {
  const char* good[] = {
      "http://h", "https://ads.example.test:8443/base", "http://127.0.0.1:9000", "https://h/a/b/",
      "HTTPS://Host.Example", "http://[::1]:8080/x", "https://h:65535", "http://my_host/p%20q",
  };
  for (const char* a : good) EXPECT_TRUE(isBaseAddress(a)) << a;
  const char* bad[] = {
      "", "h", "ftp://h", "file:///etc/passwd", "javascript:alert(1)", "https://", "http:///path",
      "https://h/p?secret=1", "https://h#f", "https://user:pw@h", "https://h:0", "https://h:65536",
      "https://h:", "https://h:8a", "https://h p", "https://h/a b", "https://h/\n", "https://h\\x",
      "https://-h", "https://[::1", "https://[zz]", "https://h/\xc3\xa7", "https://h:1:2",
  };
  for (const char* a : bad) EXPECT_FALSE(isBaseAddress(a)) << a;
}

TEST(Url, WhatALogShowsOfAnAddress) {
  EXPECT_EQ(addressForLog("https://h:8443/site/x?key=secret#top"), "h:8443/site/x");
  EXPECT_EQ(addressForLog("http://user:secret@h/p"), "h/p");
  EXPECT_EQ(addressForLog("http://h?x=secret"), "h");
  EXPECT_EQ(addressForLog("https://h/a@b/c"), "h/a@b/c");  // '@' in the path is no user name
  EXPECT_TRUE(hasWebScheme("HTTP://h"));
  EXPECT_TRUE(hasWebScheme("https://h"));
  // Starting with "http" is not enough; the scheme name must match as a whole, in either case.
  EXPECT_FALSE(hasWebScheme("httpx://h"));
  EXPECT_FALSE(hasWebScheme("file:///etc/passwd"));
  EXPECT_FALSE(hasWebScheme("//h/p"));
}

}  // namespace
}  // namespace spider::net
