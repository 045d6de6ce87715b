// SPDX-License-Identifier: MIT
// Styled paragraph layout and rendering: breaks a text into lines for a font, size and
// wrap width, and draws the lines into an RGBA bitmap or a texture at a given pixel
// scale (2 on 2x screens, so text stays sharp). Font names map to font files.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/Texture.h"

namespace spider::engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextFormat {
  std::string font = "Arial";  // "Arial", "Verdana" or a path to a .ttf
  double size = 12;            // stage units
  Color color = BLACK;
  bool bold = false;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  double leading = 0;  // extra space between lines, stage units
};

struct TextLine {
  std::string text;
  double x = 0, y = 0;  // top-left of the line, stage units
  double width = 0, height = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  Rect bounds;       // of the laid-out content, stage units
  double scale = 1;  // pixel scale the lines were measured at
};

class TextSystem {
 public:
  explicit TextSystem(FontSystem& fonts);
  ~TextSystem();

  // The font file for a name ("Arial" -> Liberation Sans, "Verdana" -> DejaVu Sans; a
  // path is taken as it is). Empty when the file is missing (one trace line says so).
  std::string fontPath(const std::string& name, bool bold);

  // Lays a paragraph out. Lines break at "\n" and, when wrapWidth > 0, between words (a
  // word longer than the width is broken between characters). Lines are aligned by
  // format.hAlign within wrapWidth (or within the widest line when not wrapping).
  TextLayout layout(const std::string& text, const TextFormat& format, double wrapWidth, double scale = 1);

  // Draws a layout into a transparent bitmap of the content's size at its pixel scale,
  // at most maxPixels on either side (content beyond is cut). A 1x1 bitmap for no text.
  Bitmap render(const TextLayout& layout, const TextFormat& format, int maxPixels = 4096);

  // Lays out, renders and uploads; the texture re-renders itself after a lost context.
  std::shared_ptr<Texture> renderTexture(GraphicsContext& graphics, const std::string& text,
                                         const TextFormat& format, double wrapWidth, double scale,
                                         int maxPixels = 4096);

  // The opened face for a format at a scale (cached), or null when no font is usable.
  FontFace* face(const TextFormat& format, double scale);

 private:
  FontSystem& _fonts;
  std::map<std::string, std::unique_ptr<FontFace>> _faces;
  std::map<std::string, std::string> _missingReported;
};

}  // namespace spider::engine
