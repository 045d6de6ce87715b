// SPDX-License-Identifier: MIT
// Counted words: a bundle gives a word that follows a number under two keys, the form for
// one under the key + "_one" ("moves_one=move") and the other form under the key itself
// ("moves=moves"). Which numbers take the form for one depends on the language.
#pragma once

#include <cstdint>
#include <string>

namespace spider::locale {

// Whether a count takes the form for one: 1 in English, German, Spanish and Italian; 0 and
// 1 in French and Portuguese.
bool takesFormForOne(const std::string& language, std::int64_t count);
// The key of the word a count takes.
std::string countedKey(const std::string& key, const std::string& language, std::int64_t count);

}  // namespace spider::locale
