// SPDX-License-Identifier: MIT
// The campaign codec: every answer a server may send, the stored form and its damage,
// and copy. A malformed answer gives no campaign at all.
#include <gtest/gtest.h>

#include "social/Campain.h"

namespace spider::social {
namespace {

// Every field here is acceptable, so a case that changes one of them is judged on that field
// alone.
const char* GOOD = R"({"campaignId":"c7","crossPromotionTypeEnum":"DIRECT_LINK","displayInterval":2,
  "crossPromotionValue":"market://details?id=com.example.other","imageURL":"https://img.example/p.png",
  "maxVisualization":3,"lastUpdate":41})";

// The value is JSON text, not a plain string: 7 becomes a number, while a string must bring its
// own quotes. Text that does not parse would throw here, before the codec is reached.
std::string withField(const std::string& key, const std::string& value) {
  nlohmann::json j = nlohmann::json::parse(GOOD);
  j[key] = nlohmann::json::parse(value);
  return j.dump();
}

TEST(CampainCodec, ReadsAGoodAnswerAsReceivedNow) {
  Campain c;
  std::string why;
  ASSERT_EQ(Campain::fromAnswer(GOOD, 1234.5, c, why), Campain::Answer::Campaign) << why;
  EXPECT_EQ(c.id, "c7");
  EXPECT_TRUE(c.isDirectLink());
  EXPECT_EQ(c.interval, 2);
  EXPECT_EQ(c.crossPromotionValue, "market://details?id=com.example.other");
  EXPECT_EQ(c.imageURL, "https://img.example/p.png");
  EXPECT_EQ(c.maxVisualization, 3);
  EXPECT_EQ(c.lastUpdate, 41);
  // These two fields are not in the answer. The showings start at 0 and the time is the one passed
  // in, which is what makes the campaign count as received now.
  EXPECT_EQ(c.currentVisualization, 0);
  EXPECT_EQ(c.updateDateToShow, 1234.5);
}

TEST(CampainCodec, BadAnswersGiveNoCampaign) {
  struct Case {
    const char* what;
    std::string body;
    Campain::Answer expected;
  };
  // The limits differ by field. An interval may be 0 to 2147483647, the largest signed 32-bit
  // number, while a most-showings of -1 is accepted. A market link is good as the promotion's
  // target but not as its picture. In the last case valid JSON follows 70 KiB of blanks, so only
  // the size can cause the refusal.
  const Case cases[] = {
      {"empty body", "", Campain::Answer::NoCampaign},
      {"blank body", " \r\n\t", Campain::Answer::NoCampaign},
      {"not JSON", "<html>sign in</html>", Campain::Answer::Malformed},
      {"cut off", std::string(GOOD).substr(0, 40), Campain::Answer::Malformed},
      {"an array", "[1,2]", Campain::Answer::Malformed},
      {"a number id", withField("campaignId", "7"), Campain::Answer::Malformed},
      {"the empty id", withField("campaignId", "\"-1\""), Campain::Answer::Malformed},
      {"interval as text", withField("displayInterval", "\"2\""), Campain::Answer::Malformed},
      {"interval with a fraction", withField("displayInterval", "1.5"), Campain::Answer::Malformed},
      {"huge interval", withField("displayInterval", "99999999999999"), Campain::Answer::Malformed},
      {"interval past 64 bits", withField("displayInterval", "123456789012345678901234567890"),
       Campain::Answer::Malformed},
      {"negative interval", withField("displayInterval", "-3"), Campain::Answer::Malformed},
      {"the largest interval", withField("displayInterval", "2147483647"), Campain::Answer::Campaign},
      {"negative most showings", withField("maxVisualization", "-1"), Campain::Answer::Campaign},
      {"most showings as null", withField("maxVisualization", "null"), Campain::Answer::Malformed},
      {"a file link", withField("crossPromotionValue", "\"file:///etc/passwd\""), Campain::Answer::Malformed},
      {"a script link", withField("crossPromotionValue", "\"javascript:alert(1)\""), Campain::Answer::Malformed},
      {"a link with a blank", withField("crossPromotionValue", "\"https://a.example/x y\""),
       Campain::Answer::Malformed},
      {"a link with a line break", withField("crossPromotionValue", "\"https://a.example/\\n-x\""),
       Campain::Answer::Malformed},
      {"an upper-case web link", withField("crossPromotionValue", "\"HTTPS://a.example/\""),
       Campain::Answer::Campaign},
      {"a store picture", withField("imageURL", "\"market://details?id=x\""), Campain::Answer::Malformed},
      {"a data picture", withField("imageURL", "\"data:image/png;base64,AAAA\""), Campain::Answer::Malformed},
      {"an overlong link", withField("crossPromotionValue", "\"https://a.example/" + std::string(3000, 'a') + "\""),
       Campain::Answer::Malformed},
      {"a missing key", [] {
         // A field that is absent altogether is refused as well; no default is put in its place.
         nlohmann::json j = nlohmann::json::parse(GOOD);
         j.erase("lastUpdate");
         return j.dump();
       }(), Campain::Answer::Malformed},
      {"larger than any campaign", std::string(70 * 1024, ' ') + GOOD, Campain::Answer::Malformed},
  };
  for (const Case& c : cases) {
    Campain out;
    // A marker that a refused answer must leave alone. It would be lost if fields were written
    // into out before all of them had been checked.
    out.id = "kept";
    std::string why;
    EXPECT_EQ(Campain::fromAnswer(c.body, 1, out, why), c.expected) << c.what << ": " << why;
    if (c.expected != Campain::Answer::Campaign) {
      EXPECT_EQ(out.id, "kept") << c.what << ": nothing is taken from a refused answer";
    }
    // Only a malformed answer has to give a reason; an empty or blank body is the ordinary way to
    // say there is no campaign.
    if (c.expected == Campain::Answer::Malformed) {
      EXPECT_FALSE(why.empty()) << c.what;
    }
  }
}

TEST(CampainCodec, StoredFormRoundTripsAndDamageIsRefused) {
  Campain c;
  std::string why;
  // 5e12 does not fit in 32 bits, so the comparison after the round trip also shows that the time
  // is stored without being cut short.
  ASSERT_EQ(Campain::fromAnswer(GOOD, 5e12, c, why), Campain::Answer::Campaign);
  c.currentVisualization = 2;
  auto back = Campain::fromStored(c.toStored());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, c);
  // The id of the empty campaign is refused in a server's answer but accepted from the store,
  // since having no campaign is a state worth keeping.
  auto empty = Campain::fromStored(Campain().toStored());
  ASSERT_TRUE(empty.has_value()) << "the empty campaign is a valid record";
  EXPECT_TRUE(empty->isEmpty());

  // Each entry spoils one key of an otherwise good record. Stored links are held to the same
  // schemes as received ones, so a damaged or edited store cannot bring in a link that an answer
  // could not.
  const std::pair<const char*, nlohmann::json> damage[] = {
      {"interval", "2"}, {"currentVisualization", -1}, {"updateDateToShow", "soon"},
      {"crossPromotionValue", "javascript:x"}, {"id", nullptr}, {"imageURL", "file:///x.png"},
  };
  for (const auto& [key, value] : damage) {
    nlohmann::json stored = c.toStored();
    stored[key] = value;
    std::string reason;
    EXPECT_FALSE(Campain::fromStored(stored, &reason).has_value()) << key;
    EXPECT_FALSE(reason.empty()) << key;
  }
  // Without a place for the reason the call still works, and a record that is not an object is
  // refused.
  EXPECT_FALSE(Campain::fromStored(nlohmann::json::array()).has_value());
}

TEST(CampainCodec, CopyTakesTheContentButNotTheIdOrTheShowingTime) {
  Campain kept, fresh;
  std::string why;
  // The two campaigns are received at 100 and 900 and carry versions 41 and 42, so each check
  // below can tell which of them a value came from.
  ASSERT_EQ(Campain::fromAnswer(GOOD, 100, kept, why), Campain::Answer::Campaign);
  kept.currentVisualization = 2;
  ASSERT_EQ(Campain::fromAnswer(withField("lastUpdate", "42"), 900, fresh, why), Campain::Answer::Campaign);
  // Set directly on the object so that the ids differ. After the copy the interval must be the new
  // 9, while the id must still be c7.
  fresh.id = "other";
  fresh.interval = 9;
  kept.copy(fresh);
  EXPECT_EQ(kept.id, "c7");
  EXPECT_EQ(kept.updateDateToShow, 100);
  EXPECT_EQ(kept.interval, 9);
  EXPECT_EQ(kept.lastUpdate, 42);
  EXPECT_EQ(kept.currentVisualization, 0) << "the showings start again";
}

}  // namespace
}  // namespace spider::social
