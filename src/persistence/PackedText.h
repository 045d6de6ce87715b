// SPDX-License-Identifier: MIT
// Raw DEFLATE (no header, no check), as stored records and files pack their bytes to stay
// small on disk: the saved game's table, the ad configuration file, the promotion picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace spider::persistence {

constexpr int DEFLATE_DEFAULT_LEVEL = 6;
constexpr int DEFLATE_BEST_LEVEL = 9;

// The packed bytes; empty when packing fails or they would be longer than maxOut.
std::vector<std::uint8_t> deflateBytes(const std::uint8_t* data, std::size_t size, int level = DEFLATE_DEFAULT_LEVEL,
                                       std::size_t maxOut = std::numeric_limits<std::size_t>::max());

enum class InflateFailure { None, CannotStart, TooLarge, CutShort, Damaged };
// Unpacks into `out` (cleared on failure); a stream that unpacks to more than `cap` bytes
// is refused before it grows further.
InflateFailure inflateBytes(const std::uint8_t* data, std::size_t size, std::size_t cap, std::vector<std::uint8_t>& out);

std::vector<std::uint8_t> packText(std::string_view text);
// False (with `why`) when the bytes are not packed text or unpack to more than maxBytes.
bool unpackText(const std::vector<std::uint8_t>& packed, std::size_t maxBytes, std::string& text, std::string& why);

}  // namespace spider::persistence
