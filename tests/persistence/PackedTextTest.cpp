// SPDX-License-Identifier: MIT
// Raw DEFLATE of stored bytes: a round trip, the limit on what packing may write, and each
// way an unpacking fails, with its reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/PackedText.h"

namespace spider::persistence {
namespace {

// Packs data with raw DEFLATE and unpacks it again, once as text and once as plain bytes. The
// first test round-trips a repetitive text, then feeds cut, damaged and over-limit input,
// expecting a reason and an emptied output. The second uses bytes that barely compress to pin the
// exact size at which packing gives up.
TEST(PackedText, RoundTripAndEveryFailure) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "card " + std::to_string(i % 104) + ";";
  const std::vector<std::uint8_t> packed = packText(text);
  ASSERT_FALSE(packed.empty());
  ASSERT_LT(packed.size(), text.size());
  std::string back, why;
  ASSERT_TRUE(unpackText(packed, text.size(), back, why)) << why;
  EXPECT_EQ(back, text);

  std::vector<std::uint8_t> damaged = packed;
  // The low three bits of the first byte are the DEFLATE block header, and 0xFF gives the reserved
  // block type 11, so no decoder can accept it.
  for (std::size_t i = 0; i < 8; ++i) damaged[i] = 0xFF;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::size_t limit;
    const char* why;
  };
  const Case cases[] = {
      {"cut short", std::vector<std::uint8_t>(packed.begin(), packed.begin() + packed.size() / 2), text.size(),
       "it is cut short"},
      {"damaged", damaged, text.size(), "it is not packed text"},
      {"past the limit", packed, text.size() - 1, "it unpacks to more than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from "old" shows that a failed call clears what the caller had.
    std::string out = "old", reason;
    EXPECT_FALSE(unpackText(c.bytes, c.limit, out, reason));
    // rfind with position 0 is a prefix test, so the reason may go on after these words.
    EXPECT_EQ(reason.rfind(c.why, 0), 0u) << reason;
    EXPECT_TRUE(out.empty());
  }
}

TEST(PackedText, PackingRefusesToWritePastItsLimit) {
  std::vector<std::uint8_t> noise(4096);
  std::uint32_t x = 12345;
  for (auto& b : noise) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
  const std::vector<std::uint8_t> whole = deflateBytes(noise.data(), noise.size());
  ASSERT_FALSE(whole.empty());
  EXPECT_EQ(deflateBytes(noise.data(), noise.size(), DEFLATE_DEFAULT_LEVEL, whole.size()), whole);
  // The limit is inclusive: the exact size passes above, and one byte less gives an empty result.
  EXPECT_TRUE(deflateBytes(noise.data(), noise.size(), DEFLATE_DEFAULT_LEVEL, whole.size() - 1).empty());
  std::vector<std::uint8_t> out;
  EXPECT_EQ(inflateBytes(whole.data(), whole.size(), noise.size(), out), InflateFailure::None);
  EXPECT_EQ(out, noise);
}

}  // namespace
}  // namespace spider::persistence
