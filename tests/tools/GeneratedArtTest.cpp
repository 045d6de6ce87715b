// SPDX-License-Identifier: MIT
// The generated atlases: every name the game asks for, at both scales, packed cleanly.
#include <cairo.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks the texture atlases and splash pictures on disk by reading them back. Suite setup loads
// both scales once into two shared Scale objects, which the fixture's tests then read without
// changing. Loading merges the atlases of a scale into one table of regions by name, and a
// region's atlas name leads on to the decoded image whose pixels a test samples. Some tests look
// at the 1x set alone and rely on the test that ties 2x sizes to 1x sizes. The splash test stands
// apart and opens its own pictures.
struct Region {
    // Key into Scale::images for the picture that holds this region.
    std::string atlas;
    // Top-left corner and size in pixels of that scale's image, so the 2x numbers are not in 1x
    // units.
    int x, y, w, h;
};

// Owns its surfaces and releases them when destroyed. Pass it by reference or pointer: a copy
// would release the same surfaces a second time.
struct Scale {
    std::map<std::string, Region> regions;
    std::map<std::string, cairo_surface_t*> images;  // by atlas name
    ~Scale() {
        for (auto& [name, surf] : images) cairo_surface_destroy(surf);
    }
};

// Alpha of a pixel; pictures stored without alpha load as RGB24, which is opaque.
unsigned alphaAt(cairo_surface_t* img, int x, int y) {
    if (cairo_image_surface_get_format(img) != CAIRO_FORMAT_ARGB32) return 255;
    const unsigned char* data = cairo_image_surface_get_data(img);
    int stride = cairo_image_surface_get_stride(img);
    // The stride counts bytes, so the row offset is added before the cast and x then steps in
    // whole pixels. ARGB32 keeps alpha in the top byte of the native 32-bit word, so the shift
    // yields 0 to 255.
    return reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24;
}

fs::path textureDir(int scale) {
    return fs::path(SPIDER_ASSET_DIR) / "textures" / (std::to_string(scale) + "x");
}

// Loads every atlas of a scale; reports format faults as test failures.
void loadScale(int scale, Scale& out) {
    fs::path dir = textureDir(scale);
    // A failed ASSERT returns from the enclosing function, which must therefore be void; this is
    // why the result goes out through a parameter.
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int atlases = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // The JSON files drive the loading, and each picture is reached through the JSON that
        // names it.
        if (entry.path().extension() != ".json") continue;
        ++atlases;
        std::ifstream in(entry.path());
        // With exceptions turned off, a syntax error gives a discarded value, which the next check
        // turns into a failure naming the file.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << entry.path() << " is not JSON";
        // A missing scale reads as 0, which matches neither 1 nor 2 and so fails too.
        ASSERT_EQ(doc.value("scale", 0), scale) << entry.path();
        std::string atlas = entry.path().stem().string();
        std::string image = doc.value("image", "");
        ASSERT_EQ(image, atlas + ".png") << entry.path();
        cairo_surface_t* surf = cairo_image_surface_create_from_png((dir / image).c_str());
        // Cairo returns an error surface rather than null when a PNG cannot be read, so the status
        // has to be checked.
        ASSERT_EQ(cairo_surface_status(surf), CAIRO_STATUS_SUCCESS) << image;
        // Stored before the regions are read, so the Scale releases the surface even if a later
        // check leaves this function early.
        out.images[atlas] = surf;
        ASSERT_TRUE(doc["regions"].is_object()) << entry.path();
        for (auto& [name, r] : doc["regions"].items()) {
            Region reg{atlas, r.at("x").get<int>(), r.at("y").get<int>(), r.at("w").get<int>(),
                       r.at("h").get<int>()};
            // Names share one table across the atlases of a scale. emplace refuses a name that is
            // already there, and that refusal is the failure.
            ASSERT_TRUE(out.regions.emplace(name, reg).second)
                << name << " appears in two atlases at " << scale << "x";
        }
    }
    // Without this, a directory holding no JSON would leave the tables empty, and tests that only
    // loop over regions would pass having checked nothing.
    ASSERT_GT(atlases, 0) << "no atlases in " << dir;
}

// Decoding the pictures once for the suite spares each test the work. The data is shared, so a
// test must leave it unchanged.
class GeneratedArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Both objects exist before either is filled, so teardown can delete them even when
        // loading stops halfway.
        one = new Scale;
        two = new Scale;
        loadScale(1, *one);
        loadScale(2, *two);
    }
    static void TearDownTestSuite() {
        delete one;
        delete two;
    }
    static Scale* one;
    static Scale* two;
};

Scale* GeneratedArt::one = nullptr;
Scale* GeneratedArt::two = nullptr;

// What the play screen and the card views look up by name.
std::vector<std::string> playScreenNames() {
    std::vector<std::string> names;
    // Four suits by thirteen ranks give 52 names, from card_hearts_a to card_clubs_k.
    for (const char* suit : {"hearts", "spades", "diamonds", "clubs"})
        for (const char* rank : {"a", "2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k"})
            names.push_back(std::string("card_") + suit + "_" + rank);
    for (const char* n :
         {"card_back_01", "card_back_02", "card_back_03", "card_back_04", "game_card_place",
          "game_dealNew_bkg", "game_doneCards_bkg", "game_cardToDeal_x1", "game_cardToDeal_x2",
          "game_cardToDeal_x3", "game_cardToDeal_x4", "game_cardToDeal_x5", "game_bkg_pb",
          "game_top_bkg", "game_top_clock", "game_menu_btn", "game_menu_bkg",
          "game_menu_btn_newGame", "game_menu_btn_undo", "game_menu_btn_home",
          "game_menu_btn_help", "game_menu_btn_config"})
        names.push_back(n);
    return names;
}

// What the other screens, menus and popups look up; localised ones get each language.
std::vector<std::string> screenNames() {
    std::vector<std::string> names = {
        "main_bkg", "main_tarvenko_logo", "main_btnPlay_bkg", "main_btnStats",
        "main_btnInviteFriends", "main_btnGameType_01_bkg", "main_btnGameType_02_bkg",
        "main_btnGameType_03_bkg", "main_btnMenu", "endgame_score_bkg", "endgame_score_area",
        "endgame_clock", "endgame_btnShare_bkg", "endgame_btnMenu", "endgame_btnPlayAgain_bkg",
        "statistics_bkg", "statistics_btnHome", "statistics_btnClearStats_bkg",
        "statistics_content_bkg", "statistics_content_type_01", "statistics_content_type_02",
        "statistics_content_type_03", "popup_bkg", "popup_btn_bkg", "popup_btn_cancel_bkg", "options_bkg",
        "options_btnClose", "options_div", "options_btnSound_on", "options_btnSound_off",
        "options_btnGameType_bkg_on", "options_btnGameType_img1", "options_btnGameType_img2",
        "options_btnGameType_img3", "options_btnSpeed_bkg_on", "options_btnCardBkg_bkg_on",
        "options_btnBkg_bkg_on", "options_btnGameType_bkg_selected",
        "options_btnSpeed_bkg_selected", "options_btnCardBkg_bkg_selected",
        "options_btnBkg_bkg_select", "popup_bkg_9slice", "popup_btnClose",
        "popup_btnFacebook_icon", "popup_btnSMS_icon", "popup_btnOthers_icon", "popup_div_9slice"};
    for (int i = 1; i <= 4; ++i) {
        names.push_back("options_btnCardBkg_img" + std::to_string(i));
        names.push_back("options_btnBkg_img" + std::to_string(i));
    }
    // Six languages by eleven prefixes add 66 names, such as main_logo_pt. Each prefix carries its
    // own trailing underscore except for nothing else, so the language code is simply appended.
    for (const char* lang : {"pt", "en", "de", "fr", "es", "it"}) {
        for (const char* prefix :
             {"main_logo_", "main_btnPlay_txt_", "main_btnInviteFriends_", "btnMoreGames_",
              "main_btnGameType_01_txt_", "main_btnGameType_02_txt_", "main_btnGameType_03_txt_",
              "endgame_youWin_txt_", "endgame_btnShare_txt_", "endgame_btnPlayAgain_txt_",
              "statistics_btnClearStats_txt_"})
            names.push_back(std::string(prefix) + lang);
    }
    return names;
}

TEST_F(GeneratedArt, HoldsEveryNameTheScreensNeedAtBothScales) {
    // EXPECT lets the loop go on after a miss, so one run lists all the missing names.
    for (const std::string& name : screenNames()) {
        EXPECT_TRUE(one->regions.count(name)) << name << " missing at 1x";
        EXPECT_TRUE(two->regions.count(name)) << name << " missing at 2x";
    }
}

TEST_F(GeneratedArt, LocalisedForegroundsMatchTheirButtons) {
    // A composite button draws its caption over the background at the top-left corner, so
    // a caption larger than its button would spill over the edge.
    const std::pair<const char*, const char*> pairs[] = {
        {"main_btnPlay_txt_", "main_btnPlay_bkg"},
        {"main_btnInviteFriends_", "main_btnInviteFriends"},
        {"main_btnGameType_01_txt_", "main_btnGameType_01_bkg"},
        {"main_btnGameType_02_txt_", "main_btnGameType_02_bkg"},
        {"main_btnGameType_03_txt_", "main_btnGameType_03_bkg"},
        {"endgame_btnShare_txt_", "endgame_btnShare_bkg"},
        {"endgame_btnPlayAgain_txt_", "endgame_btnPlayAgain_bkg"},
        {"statistics_btnClearStats_txt_", "statistics_btnClearStats_bkg"}};
    // Only 1x is measured here; the doubling test carries the result over to 2x.
    for (const auto& [fg, bg] : pairs) {
        auto b = one->regions.find(bg);
        ASSERT_NE(b, one->regions.end()) << bg;
        for (const char* lang : {"pt", "en", "de", "fr", "es", "it"}) {
            auto f = one->regions.find(std::string(fg) + lang);
            // This has to be an ASSERT, because the lines below dereference the iterator.
            ASSERT_NE(f, one->regions.end()) << fg << lang;
            // Equal sizes pass, as a caption may cover its whole button.
            EXPECT_LE(f->second.w, b->second.w) << fg << lang;
            EXPECT_LE(f->second.h, b->second.h) << fg << lang;
        }
    }
}

TEST_F(GeneratedArt, HoldsEveryNameThePlayScreenNeedsAtBothScales) {
    for (const std::string& name : playScreenNames()) {
        EXPECT_TRUE(one->regions.count(name)) << name << " missing at 1x";
        EXPECT_TRUE(two->regions.count(name)) << name << " missing at 2x";
    }
}

TEST_F(GeneratedArt, TwoXIsExactlyTwiceOneXWithTheSameNames) {
    // Equal counts, together with finding each 1x name at 2x, prove that the two sets of names are
    // the same.
    ASSERT_EQ(one->regions.size(), two->regions.size());
    for (const auto& [name, r1] : one->regions) {
        auto it = two->regions.find(name);
        ASSERT_NE(it, two->regions.end()) << name << " only at 1x";
        EXPECT_EQ(it->second.w, 2 * r1.w) << name;
        EXPECT_EQ(it->second.h, 2 * r1.h) << name;
        // The atlas name comes from the JSON file's stem, so a picture must also fall on the same
        // page of a split atlas at both scales. Positions are not compared.
        EXPECT_EQ(it->second.atlas, r1.atlas) << name;
    }
}

TEST_F(GeneratedArt, RegionsLieInsideTheirImageAndNeverTouch) {
    for (Scale* s : {one, two}) {
        std::map<std::string, std::vector<std::pair<std::string, Region>>> byAtlas;
        // Grouped by atlas because coordinates mean something only within one image; regions of
        // different atlases may share the same numbers.
        for (const auto& [name, r] : s->regions) byAtlas[r.atlas].push_back({name, r});
        for (const auto& [atlas, list] : byAtlas) {
            cairo_surface_t* img = s->images.at(atlas);
            int iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
            EXPECT_LE(iw, 2048) << atlas;
            EXPECT_LE(ih, 2048) << atlas;
            for (size_t i = 0; i < list.size(); ++i) {
                const Region& a = list[i].second;
                EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.w > 0 && a.h > 0 && a.x + a.w <= iw &&
                            a.y + a.h <= ih)
                    << list[i].first << " outside " << atlas;
                // At least one pixel of transparent gap on each side of every region.
                for (size_t j = i + 1; j < list.size(); ++j) {
                    // Starting j after i visits each pair once. A gap along one axis is enough: a
                    // region at x 2 with width 88 ends before 90, so a neighbour to its right must
                    // start at 91 or later to leave column 90 free.
                    const Region& b = list[j].second;
                    bool apart = a.x + a.w + 1 <= b.x || b.x + b.w + 1 <= a.x ||
                                 a.y + a.h + 1 <= b.y || b.y + b.h + 1 <= a.y;
                    EXPECT_TRUE(apart) << list[i].first << " touches " << list[j].first;
                }
            }
        }
    }
}

TEST_F(GeneratedArt, EveryRegionHasVisiblePixels) {
    for (Scale* s : {one, two}) {
        for (const auto& [name, r] : s->regions) {
            cairo_surface_t* img = s->images.at(r.atlas);
            bool anyInk = false;
            // Both loop conditions test anyInk, so the scan ends at the first pixel that is not
            // fully transparent. A picture stored without alpha passes at its first pixel.
            for (int y = r.y; y < r.y + r.h && !anyInk; ++y)
                for (int x = r.x; x < r.x + r.w && !anyInk; ++x) anyInk = alphaAt(img, x, y) != 0;
            EXPECT_TRUE(anyInk) << name << " is empty";
        }
    }
}

TEST_F(GeneratedArt, CardsShareTheTableCardSizeAndHaveOpaqueFaces) {
    // The table lays cards out in units of 88 x 114 at 1x, read from the back image; faces
    // must match backs or flips would jump.
    for (const auto& [name, r] : one->regions) {
        // rfind with position 0 matches only at the start of the name, so faces and backs are both
        // taken while game_card_place is not.
        if (name.rfind("card_", 0) != 0) continue;
        EXPECT_EQ(r.w, 88) << name;
        EXPECT_EQ(r.h, 114) << name;
        cairo_surface_t* img = one->images.at(r.atlas);
        // For an 88 x 114 card the probe lies 44 across and 57 down from the region's corner.
        EXPECT_EQ(alphaAt(img, r.x + r.w / 2, r.y + r.h / 2), 255u) << name << " centre";
        // Three rows down and midway across, the probe is far from the rounded corners.
        EXPECT_EQ(alphaAt(img, r.x + r.w / 2, r.y + 3), 255u) << name << " top edge";
        // Rounded corners: the very corner pixel is clear.
        EXPECT_LT(alphaAt(img, r.x, r.y), 64u) << name << " corner";
    }
}

// What lies under a popup or a menu must not show through its text.
TEST_F(GeneratedArt, PopupBodiesAreOpaque) {
    for (Scale* scale : {one, two}) {
        const Region& r = scale->regions.at("popup_bkg");
        // Pointer identity tells the two scales apart, and k turns the 1x distances below into
        // pixels.
        const int k = scale == one ? 1 : 2;
        // Samples a grid rather than every pixel, leaving out a 30 pixel margin at 1x. Margin and
        // steps grow with k, so at 2x the margin is 60 and the steps are 14 down and 22 across,
        // which probes the same places in the picture.
        for (int y = 30 * k; y < r.h - 30 * k; y += 7 * k)
            for (int x = 30 * k; x < r.w - 30 * k; x += 11 * k)
                ASSERT_EQ(alphaAt(scale->images.at(r.atlas), r.x + x, r.y + y), 255u) << k << "x at " << x << "," << y;
    }
}

// A plain TEST, since the splash is a separate file and needs nothing from the fixture's atlases.
TEST(GeneratedSplash, IsAPortraitPictureAtBothScales) {
    for (int scale : {1, 2}) {
        fs::path p = fs::path(SPIDER_ASSET_DIR) / "splash" / (std::to_string(scale) + "x") / "splash.png";
        cairo_surface_t* surf = cairo_image_surface_create_from_png(p.c_str());
        ASSERT_EQ(cairo_surface_status(surf), CAIRO_STATUS_SUCCESS) << p;
        // The expected size is 640 x 960 at 1x and 1280 x 1920 at 2x.
        EXPECT_EQ(cairo_image_surface_get_width(surf), 640 * scale);
        EXPECT_EQ(cairo_image_surface_get_height(surf), 960 * scale);
        cairo_surface_destroy(surf);
    }
}

}  // namespace
