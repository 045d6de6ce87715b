// SPDX-License-Identifier: MIT
// Text packed with raw DEFLATE, for stored records that must stay small on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace spider::persistence {

std::vector<std::uint8_t> packText(std::string_view text);
// False (with `why`) when the bytes are not packed text or unpack to more than maxBytes.
bool unpackText(const std::vector<std::uint8_t>& packed, std::size_t maxBytes, std::string& text, std::string& why);

}  // namespace spider::persistence
