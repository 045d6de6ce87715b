// SPDX-License-Identifier: MIT
// artgen: draws every texture atlas of the game at 1x and 2x, the splash picture and the
// program's icon at the desktop's sizes.
//   spider_artgen --out ASSET_DIR
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef SPIDER_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "Atlas.h"
#include "CardBacks.h"
#include "CardFaces.h"
#include "DesktopArt.h"
#include "HouseAdArt.h"
#include "MenuArt.h"
#include "OptionsArt.h"
#include "ScreenArt.h"
#include "SocialArt.h"
#include "Splash.h"
#include "TableArt.h"

namespace fs = std::filesystem;
using namespace spider::tools;

namespace {

std::vector<AtlasPlan> allAtlases() {
    std::vector<AtlasPlan> atlases;
    // Pages hold pixels only while drawn: the faces of each suit have a page of their own
    // (a one-suit game draws only the spades), as do the backs and the in-game menu.
    std::vector<Sprite> faces = cardFaceSprites();
    for (const char* suit : {"hearts", "spades", "diamonds", "clubs"}) {
        AtlasPlan page{std::string("cards_") + suit, {}, true};
        const std::string prefix = std::string("card_") + suit + "_";
        for (Sprite& s : faces)
            if (s.name.compare(0, prefix.size(), prefix) == 0) page.sprites.push_back(std::move(s));
        atlases.push_back(std::move(page));
    }
    atlases.push_back({"card_backs", cardBackSprites(), true});
    // The menu's open button shows on the table at rest: it goes on the table's page, so
    // the menu's own page comes in only when the menu opens (1 MB at 1280x800, 4 MB in
    // the 2x set, held beside the table's art as it showed).
    std::vector<Sprite> tablePieces = tablePieceSprites();
    tablePieces.push_back(gameMenuOpenButtonSprite());
    atlases.push_back({"table", std::move(tablePieces)});
    atlases.push_back({"game_menu", gameMenuSprites()});
    // The felt, stretched and tinted, has a page of its own; so do the other screens'
    // stretched pictures.
    atlases.push_back({"background", tableBackgroundSprites()});
    // Each screen's stretched picture has a page of its own too: pages are let go while no
    // frame draws them, so the main menu holds only its own picture.
    for (Sprite& s : screenBackgroundSprites()) {
        std::string name = "screen_" + s.name;
        atlases.push_back({std::move(name), {std::move(s)}});
    }
    atlases.push_back({"main_menu", mainMenuSprites()});
    atlases.push_back({"new_game", newGameSprites()});
    AtlasPlan end{"end_game", endGameSprites()};
    for (Sprite& s : statisticsSprites()) end.sprites.push_back(std::move(s));
    atlases.push_back(std::move(end));
    AtlasPlan options{"options", optionsSprites()};
    for (Sprite& s : popupSprites()) options.sprites.push_back(std::move(s));
    atlases.push_back(std::move(options));
    // The invitation popup loads its own atlas on first use.
    atlases.push_back({"share", shareSprites()});
    // Desktop play's buttons, field and keypad.
    atlases.push_back({"desk", desktopSprites()});
    atlases.push_back({"social", socialPromptSprites()});
    // The desktop ad stand-in's house ads, drawn only while one shows.
    atlases.push_back({"house_ads", houseAdSprites()});
    return atlases;
}

// The captions of each language go to an atlas of their own ("text_<code>"), so a run
// loads only its language's captions instead of all six sets.
std::vector<AtlasPlan> withCaptionsByLanguage(std::vector<AtlasPlan> atlases) {
    const char* languages[] = {"pt", "en", "de", "fr", "es", "it"};
    std::vector<AtlasPlan> captions;
    for (const char* code : languages) captions.push_back({std::string("text_") + code, {}});
    for (AtlasPlan& a : atlases) {
        std::vector<Sprite> kept;
        for (Sprite& s : a.sprites) {
            bool moved = false;
            for (size_t i = 0; i < captions.size() && !moved; ++i) {
                const std::string suffix = std::string("_") + languages[i];
                if (s.name.size() > suffix.size() &&
                    s.name.compare(s.name.size() - suffix.size(), suffix.size(), suffix) == 0) {
                    captions[i].sprites.push_back(std::move(s));
                    moved = true;
                }
            }
            if (!moved) kept.push_back(std::move(s));
        }
        a.sprites = std::move(kept);
    }
    for (AtlasPlan& c : captions) atlases.push_back(std::move(c));
    atlases.erase(std::remove_if(atlases.begin(), atlases.end(), [](const AtlasPlan& a) { return a.sprites.empty(); }),
                  atlases.end());
    return atlases;
}

// Pages of an earlier run whose atlas is gone or smaller would still be loaded.
void removeOldPages(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".png" || ext == ".json") fs::remove(entry.path(), ec);
    }
}

void checkUniqueNames(const std::vector<AtlasPlan>& atlases) {
    std::set<std::string> seen;
    for (const AtlasPlan& a : atlases)
        for (const Sprite& s : a.sprites)
            if (!seen.insert(s.name).second) throw std::runtime_error("region name used twice: " + s.name);
}

int run(const fs::path& out) {
    auto start = std::chrono::steady_clock::now();
    std::vector<AtlasPlan> atlases = withCaptionsByLanguage(allAtlases());
    checkUniqueNames(atlases);
    size_t regions = 0;
    for (const AtlasPlan& a : atlases) regions += a.sprites.size();
    // Each page and scale is drawn on its own thread: PNG compression dominates the run.
    std::vector<std::future<void>> jobs;
    for (int scale : {1, 2}) {
        fs::path dir = out / "textures" / (std::to_string(scale) + "x");
        fs::path splashDir = out / "splash" / (std::to_string(scale) + "x");
        fs::create_directories(dir);
        fs::create_directories(splashDir);
        removeOldPages(dir);
        for (const AtlasPlan& a : atlases)
            jobs.push_back(std::async(std::launch::async, [&a, dir, scale] { writeAtlas(a, dir.string(), scale); }));
        jobs.push_back(std::async(std::launch::async, [splashDir, scale] {
            writeSplash((splashDir / "splash.png").string(), scale);
        }));
    }
    // The program's icon for the desktop, at the sizes desktops look for.
    for (int size : ICON_SIZES) {
        fs::path dir = out / "icons" / (std::to_string(size) + "x" + std::to_string(size));
        fs::create_directories(dir);
        jobs.push_back(std::async(std::launch::async, [dir, size] {
            writeIcon((dir / "spider-tarvenko.png").string(), size);
        }));
    }
    // get() rethrows the first failure after every job has finished.
    for (auto& j : jobs) j.wait();
    for (auto& j : jobs) j.get();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artgen: %zu atlases, %zu regions per scale, in %.2f s\n", atlases.size(), regions, secs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s --out ASSET_DIR\n", argv[0]);
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: %s --out ASSET_DIR\n", argv[0]);
        return 2;
    }
    int rc = 1;
    try {
        rc = run(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        rc = 1;
    }
    // Release cairo's and fontconfig's caches so leak checkers see a clean exit.
    cairo_debug_reset_static_data();
#ifdef SPIDER_HAVE_FONTCONFIG
    FcFini();
#endif
    return rc;
}
