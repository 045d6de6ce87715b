// SPDX-License-Identifier: MIT
// Fonts drawn with FreeType directly. Our texts are Latin, so a run is laid out glyph by
// glyph with the font's kerning and nothing else (no shaping library, none of its
// dependencies). One FreeType library; one face per font file, shared by all the pixel
// sizes opened from it, each size an FT_Size of its own.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Backend.h"

namespace spider::platform {

// Code points of a UTF-8 text. A malformed, overlong, surrogate or cut sequence becomes
// one U+FFFD for its longest valid-looking prefix; nothing past the end is read.
std::u32string decodeUtf8(std::string_view utf8);

class FreeTypeFonts : public engine::FontSystem {
 public:
  FreeTypeFonts();
  ~FreeTypeFonts() override;
  FreeTypeFonts(const FreeTypeFonts&) = delete;
  FreeTypeFonts& operator=(const FreeTypeFonts&) = delete;

  std::unique_ptr<engine::FontFace> open(const std::string& path, int pixelSize, std::string& error) override;

  // Font files open now (faces of one file at several sizes count once).
  std::size_t openFiles() const;

  struct Library;

 private:
  // Shared with the faces, so a face that outlives the system still works.
  std::shared_ptr<Library> _library;
};

}  // namespace spider::platform
