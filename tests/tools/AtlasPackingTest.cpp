// SPDX-License-Identifier: MIT
// Atlas packing: pages stay within their side, regions never overlap, overflow opens pages.
#include <gtest/gtest.h>
#include <filesystem>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Atlas.h"

namespace {

using spider::tools::ATLAS_PADDING;
using spider::tools::packSprites;
using spider::tools::PageSize;
using spider::tools::Placement;
using spider::tools::Sprite;

// The draw callback is null because packing needs only the sizes. Names restart at s0 on every
// call, so a list joined from two calls holds duplicates, and a failure message may not tell the
// two apart.
std::vector<Sprite> boxes(int count, int w, int h) {
    std::vector<Sprite> out;
    for (int i = 0; i < count; ++i) out.push_back({"s" + std::to_string(i), w, h, nullptr});
    return out;
}

TEST(AtlasPacking, SpillsOntoNewPagesWithoutOverlapOrOverflow) {
    struct Case {
        std::vector<Sprite> sprites;
        size_t pages;  // 0: any number, only the invariants matter
    };
    // Three very different shapes, 20 + 7 + 1 = 28 sprites, make rows of unequal height. No page
    // count is fixed for them, so a change of packing order doesn't break the case.
    std::vector<Sprite> mixed = boxes(20, 88, 114);
    for (Sprite& s : boxes(7, 480, 64)) mixed.push_back(s);
    mixed.push_back({"tall", 116, 654, nullptr});
    // Three boxes of 300 take 900 of the 1024 pixels and a fourth would need 1200, hence 3 x 3 a
    // page; 30 boxes then split as 9 + 9 + 9 + 3.
    const Case cases[] = {
        {boxes(9, 300, 300), 1},    // 3 x 3 fill one page exactly
        {boxes(30, 300, 300), 4},   // nine a page
        {mixed, 0},
    };
    const int side = 1024;
    for (const Case& c : cases) {
        std::vector<PageSize> pages;
        std::vector<Placement> at = packSprites(c.sprites, side, pages);
        ASSERT_EQ(at.size(), c.sprites.size());
        if (c.pages) {
            EXPECT_EQ(pages.size(), c.pages);
        }
        for (const PageSize& p : pages) {
            EXPECT_LE(p.w, side);
            EXPECT_LE(p.h, side);
            EXPECT_EQ(p.w % 2, 0);
            EXPECT_EQ(p.h % 2, 0);
        }
        for (size_t i = 0; i < at.size(); ++i) {
            // Placements are matched to sprites by index, so the packer must return them in input
            // order even if it sorts internally.
            const Sprite& a = c.sprites[i];
            ASSERT_LT(static_cast<size_t>(at[i].page), pages.size());
            EXPECT_GE(at[i].x, ATLAS_PADDING);
            EXPECT_GE(at[i].y, ATLAS_PADDING);
            // The + 1 lets the margin at the far edge be one pixel short of the full padding; the
            // near edges get no such slack.
            EXPECT_LE(at[i].x + a.w + ATLAS_PADDING, pages[at[i].page].w + 1);
            EXPECT_LE(at[i].y + a.h + ATLAS_PADDING, pages[at[i].page].h + 1);
            for (size_t j = i + 1; j < at.size(); ++j) {
                // Coordinates are local to a page, so equal positions on different pages are no
                // conflict.
                if (at[i].page != at[j].page) continue;
                const Sprite& b = c.sprites[j];
                // Two boxes are clear when one axis separates them by a whole padding: a 300 wide
                // box at x = 10 needs its right neighbour at 310 + ATLAS_PADDING or beyond.
                bool apart = at[i].x + a.w + ATLAS_PADDING <= at[j].x ||
                             at[j].x + b.w + ATLAS_PADDING <= at[i].x ||
                             at[i].y + a.h + ATLAS_PADDING <= at[j].y ||
                             at[j].y + b.h + ATLAS_PADDING <= at[i].y;
                EXPECT_TRUE(apart) << a.name << " and " << b.name;
            }
        }
    }
}

TEST(AtlasPacking, RefusesASpriteLargerThanAPage) {
    std::vector<PageSize> pages;
    EXPECT_THROW(packSprites(boxes(1, 1030, 10), 1024, pages), std::runtime_error);
    // 1022 is below the page side, so this one is refused only because the padding counts too.
    EXPECT_THROW(packSprites(boxes(1, 10, 1022), 1024, pages), std::runtime_error);
}

}  // namespace

namespace {

// The smallest alpha on a written page.
int minAlpha(const std::string& png) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << png;
    int least = 255;
    const unsigned char* data = cairo_image_surface_get_data(s);
    // The stride is in bytes and may exceed four times the width, so the row offset is added
    // before the cast to 32-bit pixels, whose top eight bits are the alpha.
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; data && y < cairo_image_surface_get_height(s); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(s); ++x)
            least = std::min<int>(least, reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24);
    cairo_surface_destroy(s);
    return least;
}

Sprite filled(const std::string& name, int w, int h, double alpha) {
    // Alpha is captured by value because the callback runs after this function has returned.
    return {name, w, h, [alpha](cairo_t* cr, double) {
                cairo_set_source_rgba(cr, 0.2, 0.5, 0.3, alpha);
                cairo_paint(cr);
            }};
}

}  // namespace

TEST(AtlasPages, OpaquePicturesMakeAnOpaquePageAndAnyTransparencyKeepsTheGaps) {
    const std::string dir = ::testing::TempDir() + "spider-atlas-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    // Two pictures that leave a gap and an empty corner on the page.
    spider::tools::writeAtlas({"opaque_page", {filled("a", 40, 30, 1), filled("b", 20, 50, 1)}}, dir, 1);
    spider::tools::writeAtlas({"mixed_page", {filled("a", 40, 30, 1), filled("b", 20, 50, 0.5)}}, dir, 1);
    EXPECT_EQ(minAlpha(dir + "/opaque_page.png"), 255);
    // The half-transparent picture alone would give about 128, so 0 can only come from pixels that
    // no picture covers.
    EXPECT_EQ(minAlpha(dir + "/mixed_page.png"), 0);
    std::filesystem::remove_all(dir);
}
