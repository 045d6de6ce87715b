// SPDX-License-Identifier: MIT
// soundgen: synthesises the game's effects and music into WAV files.
//   spider_soundgen --out SOUND_DIR
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "Effects.h"
#include "Music.h"
#include "Wav.h"

namespace fs = std::filesystem;
using namespace spider::tools;

// Reads the output directory from the command line, then synthesises and writes the sounds one
// after another. Bad usage returns 2 before anything is created; an exception returns 1 and leaves
// the files already written in place.
int main(int argc, char** argv) {
    fs::path out;
    for (int i = 1; i < argc; ++i) {
        // A trailing --out without a value falls through to the usage message; if the option is
        // repeated, the last one wins.
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s --out SOUND_DIR\n", argv[0]);
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: %s --out SOUND_DIR\n", argv[0]);
        return 2;
    }
    try {
        fs::create_directories(out);
        writeWav((out / "ButtonClick.wav").string(), buttonClick(), EFFECT_RATE);
        writeWav((out / "CardDrag.wav").string(), cardDrag(), EFFECT_RATE);
        writeWav((out / "CardToFoundation.wav").string(), cardToFoundation(), EFFECT_RATE);
        writeWav((out / "Warning.wav").string(), warning(), EFFECT_RATE);
        writeWav((out / "Win.wav").string(), win(), EFFECT_RATE);
        // The music has its own lower rate; passing EFFECT_RATE here would play it at double
        // speed.
        writeWav((out / "MusicGame.wav").string(), musicGame(), MUSIC_RATE);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
