// SPDX-License-Identifier: MIT
// Building and checking web addresses: percent-encoded query values, a base address
// joined with a path and a query, the check of a server setting, and the part of an
// address that may go into a log.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace spider::net {

// Keys and values in order, each percent-encoded when written.
using QueryParams = std::vector<std::pair<std::string, std::string>>;

// Keeps the unreserved characters (A-Z a-z 0-9 - . _ ~) and writes every other byte as
// %XX (upper-case hex), so a value can never add a parameter or end the query.
std::string percentEncode(std::string_view value);

// "k1=v1&k2=v2", keys and values percent-encoded; empty without parameters.
std::string queryString(const QueryParams& params);

// base + path + "?" + query: "https://host/base" and "/site/x" give
// "https://host/base/site/x?..."; a '/' between them is written once.
std::string makeUrl(std::string_view base, std::string_view path, const QueryParams& params = {});

// True for a server setting of the form http(s)://host[:port][/path]: a host of letters,
// digits, '-', '.', '_' (or a bracketed IPv6 address), a port from 1 to 65535, no user
// name or password, no query or fragment, no blanks or control characters.
bool isBaseAddress(std::string_view address);

// True when the address starts with "http://" or "https://" (any case).
bool hasWebScheme(std::string_view url);

// "host[:port]/path" of an address: no scheme, user name, password, query or fragment,
// so it can be logged without the values a query carries.
std::string addressForLog(std::string_view url);

}  // namespace spider::net
