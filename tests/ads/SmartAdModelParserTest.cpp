// SPDX-License-Identifier: MIT
// The configuration document's cases: what each entry sets, what abandons the document,
// and the stored form giving back the model it was made from.
#include <gtest/gtest.h>

#include "ads/AdTypes.h"
#include "ads/SmartAdModelParser.h"
#include "persistence/SharedObjectStore.h"

namespace spider::ads {
namespace {

using nlohmann::json;

// A document whose configuration holds these banner entries.
std::string withBanners(const json& banners, const json& extra = json::object()) {
  json config = extra;
  config["banners"] = banners;
  return json{{"s3MobileBannerConfiguration", config}}.dump();
}

json tag(const json& fields, const json& networks) {
  json t = fields;
  t["tagValueList"] = json::array();
  for (const auto& [network, value] : networks.items()) t["tagValueList"].push_back({{"network", network}, {"value", value}});
  return t;
}

json entry(const std::string& type, const json& group) { return {{"bannerType", type}, {"tagsGroup", json::array({group})}}; }

TEST(SmartAdModelParser, ReadsOrRefusesWholeDocuments) {
  struct Case {
    const char* name;
    std::string text;
    bool readable;
  };
  const json activeWithoutTags = entry("SINGLE_PLAYER_FULL_MATCHEND", {{"active", true}});
  const Case cases[] = {
      {"not JSON", "<html>500</html>", false},
      {"empty text", "", false},
      {"an empty object lacks the configuration", "{}", false},
      {"a list", "[1,2]", false},
      {"configuration not an object", R"({"s3MobileBannerConfiguration": 5})", false},
      {"empty configuration", R"({"s3MobileBannerConfiguration": {}})", true},
      {"parameters without bannerAttributeConfig",
       R"({"s3MobileBannerConfiguration": {"parameters": [{"countryISO2": "BR"}]}})", false},
      {"empty parameters list", R"({"s3MobileBannerConfiguration": {"parameters": []}})", true},
      {"full-screen entry without groups", withBanners(json::array({{{"bannerType", "MEDIUM_RECTANGLE"}}})), false},
      {"full-screen entry with an empty group list",
       withBanners(json::array({{{"bannerType", "SINGLE_PLAYER_FULL_INGAME"}, {"tagsGroup", json::array()}}})), false},
      {"active group without tags", withBanners(json::array({activeWithoutTags})), false},
      {"inactive group without tags", withBanners(json::array({entry("SINGLE_PLAYER_FULL_MATCHEND", {{"active", 0}})})),
       true},
      {"standard entry without groups", withBanners(json::array({{{"bannerType", "STANDARD"}}})), true},
      {"unknown banner type", withBanners(json::array({{{"bannerType", "SKYSCRAPER"}}})), true},
      {"a banner entry that is not an object", withBanners(json::array({7})), false},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(SmartAdModelParser::parse(c.text, error).has_value(), c.readable) << c.name << ": " << error;
  }
}

TEST(SmartAdModelParser, EmptyConfigurationIsAFreshModelOfVersionZero) {
  auto model = SmartAdModelParser::toSmartAdModel(R"({"s3MobileBannerConfiguration": {}})");
  ASSERT_TRUE(model);
  SmartAdModel expected;
  expected.setVersion(0);
  EXPECT_EQ(*model, expected);
  EXPECT_EQ(model->bannerTimeInGameSP(), -1) << "fresh values are not passed through the setters";
  EXPECT_EQ(model->fullBannerType(), "");
}

TEST(SmartAdModelParser, StandardBannerKeepsValidNetworksInOrder) {
  json group = {{"groupName", "INGAME_SP"},
                {"tags", json::array({tag({{"criteriaValue", 0}}, {{"ADMOB", "a"}, {"FACEBOOK", "f"}, {"ADX", "x"}})})}};
  // items() of an object is sorted by key; build the list in the written order instead.
  group["tags"][0]["tagValueList"] = json::array(
      {{{"network", "ADMOB"}, {"value", "admob-unit"}}, {{"network", "FACEBOOK"}, {"value", "fb-unit"}},
       {{"network", "ADX"}, {"value", "adx-unit"}}, {{"network", "ADSENSE"}, {"value", "as-unit"}}});
  auto model = SmartAdModelParser::toSmartAdModel(withBanners(json::array({{{"bannerType", "STANDARD"},
                                                                            {"tagsGroup", json::array({group})}}})));
  ASSERT_TRUE(model);
  EXPECT_TRUE(model->bannerActiveInGameSP());
  EXPECT_EQ(model->bannerTimeInGameSP(), 1) << "a criteria value below 1 becomes 1";
  EXPECT_EQ(model->bannerTagsInGameSP(), (Tags{"admob-unit", "adx-unit"}));
}

TEST(SmartAdModelParser, ValueConversions) {
  struct Case {
    json field;  // the tag's fields
    std::int32_t probability;
    std::string size;
    std::int32_t blockingTime;
  };
  const Case cases[] = {
      {{{"displayProbability", 40}, {"bannerSize", "INTERSTITIAL"}}, 40, "INTERSTITIAL", 0},
      {{{"displayProbability", "40 percent"}, {"bannerSize", "interstitial"}}, 40, "SIZE_300_x_250_STRETCHED", 0},
      {{{"displayProbability", 70.9}, {"bannerSize", "SIZE_300_x_250"}, {"blockingTime", "30"}}, 70, "SIZE_300_x_250",
       30},
      {{{"bannerSize", 3}, {"blockingTime", "soon"}}, 0, "SIZE_300_x_250_STRETCHED", 0},
      {{{"displayProbability", "x40"}, {"blockingTime", 12.7}}, 0, "SIZE_300_x_250_STRETCHED", 12},
  };
  for (const Case& c : cases) {
    auto model = SmartAdModelParser::toSmartAdModel(
        withBanners(json::array({entry("SINGLE_PLAYER_FULL_MATCHEND", {{"tags", json::array({tag(c.field, {{"ADX", "u"}})})}})})));
    ASSERT_TRUE(model) << c.field.dump();
    const MatchFields& end = model->match(MatchSlot::EndSP);
    EXPECT_EQ(end.probability, c.probability) << c.field.dump();
    EXPECT_EQ(end.size, c.size) << c.field.dump();
    EXPECT_EQ(end.blockingTime, c.blockingTime) << c.field.dump();
    EXPECT_EQ(end.tags, Tags{"u"});
  }
}

TEST(SmartAdModelParser, FullIngameTypeAndValue) {
  const std::pair<json, std::string> types[] = {
      {"time_in_seconds", "TIME_IN_SECONDS"}, {"Total_Iterations", "TOTAL_ITERATIONS"},
      {"weekly", "TIME_IN_SECONDS"},          {nullptr, "TIME_IN_SECONDS"}};
  for (const auto& [type, expected] : types) {
    json fields = {{"criteriaValue", -3}};
    if (!type.is_null()) fields["criteriaType"] = type;
    auto model = SmartAdModelParser::toSmartAdModel(
        withBanners(json::array({entry("SINGLE_PLAYER_FULL_INGAME", {{"tags", json::array({tag(fields, {{"ADMOB", "f"}})})}})})));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->fullBannerType(), expected) << type.dump();
    EXPECT_EQ(model->fullBannerValue(), 1);
    EXPECT_EQ(model->fullBannerTags(), Tags{"f"});
  }
}

TEST(SmartAdModelParser, ActiveRuleAndRepeatedEntries) {
  const std::pair<json, bool> actives[] = {{false, false}, {nullptr, false}, {0, false}, {"", false},
                                           {true, true},   {1, true},        {"no", true}, {json::array(), true}};
  for (const auto& [active, expected] : actives) {
    json group = {{"active", active}, {"tags", json::array({tag({{"displayProbability", 5}}, {{"ADX", "m"}})})}};
    auto model = SmartAdModelParser::toSmartAdModel(withBanners(json::array({entry("MEDIUM_RECTANGLE", group)})));
    ASSERT_TRUE(model) << active.dump();
    EXPECT_EQ(model->mediumRectActive(), expected) << active.dump();
    // An inactive group keeps the fresh numbers and lists.
    EXPECT_EQ(model->mediumRectProbability(), expected ? 5 : 100) << active.dump();
    EXPECT_EQ(model->mediumRectTags().size(), expected ? 1u : 0u) << active.dump();
  }
  // A type given twice: the later numbers win, the tags add up.
  json first = entry("SINGLE_PLAYER_FULL_MATCHSTART", {{"tags", json::array({tag({{"displayProbability", 10}}, {{"ADX", "one"}})})}});
  json second = entry("SINGLE_PLAYER_FULL_MATCHSTART", {{"tags", json::array({tag({{"displayProbability", 20}}, {{"ADMOB", "two"}})})}});
  auto model = SmartAdModelParser::toSmartAdModel(withBanners(json::array({first, second})));
  ASSERT_TRUE(model);
  EXPECT_EQ(model->matchStartInterstitialProbabilitySP(), 20);
  EXPECT_EQ(model->matchStartInterstitialTagsSP(), (Tags{"one", "two"}));
}

TEST(SmartAdModelParser, TopLevelFields) {
  const std::string text = R"({"environment": "QA", "s3MobileBannerConfiguration": {
      "configurationVersion": "7.9",
      "parameters": [{"countryISO2": "BR", "bannerAttributeConfig": [
          {"attribute": "fullscreen_fat_finger", "value": 1, "description": "on"},
          {"attribute": "fullscreen_fat_finger_click_probability", "value": "30"}]}, {"ignored": true}]}})";
  auto model = SmartAdModelParser::toSmartAdModel(text);
  ASSERT_TRUE(model);
  EXPECT_TRUE(model->intranetEnvironmentIsQA());
  EXPECT_EQ(model->version(), 7);
  EXPECT_EQ(model->parameters().countryISO2, "BR");
  ASSERT_TRUE(model->parameters().bannerAttributeConfig);
  EXPECT_EQ(*model->parameters().bannerAttributeConfig,
            (std::vector<BannerAttributeConfig>{{"fullscreen_fat_finger", "1", "on"},
                                                {"fullscreen_fat_finger_click_probability", "30", ""}}));
  for (const char* version : {R"("v2")", "null", "[]"}) {
    auto other = SmartAdModelParser::toSmartAdModel(std::string(R"({"environment": "qa", "s3MobileBannerConfiguration": {"configurationVersion": )") + version + "}}");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->version(), 0) << version;
    EXPECT_FALSE(other->intranetEnvironmentIsQA());
  }
}

TEST(SmartAdModel, StoredFormGivesBackTheModel) {
  SmartAdModel model;
  model.setBannerTagsInGameSP({"b1", "b2"});
  model.setBannerTimeInGameSP(60);
  model.setBannerActive(BannerSlot::Menu, false);
  model.setFullBannerTags({"f"});
  model.setFullBannerType(std::string("total_iterations"));
  model.setFullBannerValue(5);
  model.setFullBannerSize(std::string(FullbannerSize::SIZE_300x250));
  model.setMatchEndInterstitialTagsSP({"e1"});
  model.setMatchEndInterstitialProbabilitySP(70);
  model.match(MatchSlot::StartMP).blockingTime = 9;
  model.setParameters({std::string("PT"), std::vector<BannerAttributeConfig>{{"a", "b", "c"}}});
  model.setVersion(12);
  model.setIntranetEnvironmentIsQA(true);
  for (const SmartAdModel& m : {SmartAdModel(), model}) {
    const auto bytes = persistence::SharedObjectStore::encodeTyped(SmartAdModel::CLASS_NAME, json(m));
    auto back = persistence::SharedObjectStore::decodeTyped(bytes, SmartAdModel::CLASS_NAME);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->get<SmartAdModel>(), m);
  }
  EXPECT_THROW(json({{"bannerTimeInGameSP", 1.5}}).get<SmartAdModel>(), json::type_error);
  EXPECT_THROW(json({{"version", 1e12}}).get<SmartAdModel>(), json::type_error);
  EXPECT_THROW(json({{"bannerTagsMenu", "x"}}).get<SmartAdModel>(), json::type_error);
}

TEST(AdTypes, Validation) {
  EXPECT_EQ(BannerType::validateBannerValue(0), 1);
  EXPECT_EQ(BannerType::validateBannerValue(45), 45);
  EXPECT_EQ(FullbannerType::validateIntertitialValue(-7), 1);
  EXPECT_EQ(FullbannerSize::validate(std::nullopt), "SIZE_300_x_250_STRETCHED");
  EXPECT_EQ(FullbannerSize::validate(std::string("SIZE_300_x_250")), "SIZE_300_x_250");
  for (const char* network : {"FACEBOOK", "ADSENSE", "admob", ""}) EXPECT_FALSE(BannerNetwork::isValid(network));
  EXPECT_TRUE(BannerNetwork::isValid("ADX"));
}

}  // namespace
}  // namespace spider::ads
