// SPDX-License-Identifier: MIT
#include "engine/TextLayout.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "base/Trace.h"

namespace spider::engine {
namespace {

// Turns text into positioned lines and then into pixels. layout() splits the text at newlines,
// passes each paragraph through wrap() and stacks the rows in stage units; render() draws those
// rows, and renderTexture() chains the two and gives the texture a hook that repeats them. Both
// steps get their font through face(), which resolves a file with fontPath() and caches one entry
// per path and pixel size. Rows are measured at the scaled font size and divided back to stage
// units, so render() needs the same format the layout was made with.
struct FontFiles {
  const char* name;
  const char* regular;
  const char* bold;
};
// Free faces with the metrics of the two names the screens use.
constexpr FontFiles FONTS[] = {
    {"Arial", "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
     "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"},
    {"Verdana", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
};

// stat() follows symbolic links, so a link to a font file counts, while a directory does not.
bool fileExists(const std::string& p) {
  struct stat st {};
  return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Length of the UTF-8 sequence starting with this byte (1 for stray bytes).
std::size_t utf8Length(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

std::vector<std::string> splitChars(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    // Clamped to the bytes left, so a sequence cut off by the end of the string becomes one short
    // piece.
    const std::size_t n = std::min(utf8Length(static_cast<unsigned char>(s[i])), s.size() - i);
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// Runs of spaces and tabs act as one separator and give no empty words, so wrapped text loses
// repeated, leading and trailing blanks.
std::vector<std::string> splitWords(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == ' ' || c == '\t') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// Greedy wrapping of one paragraph into lines no wider than maxPx (0 = no limit).
std::vector<std::string> wrap(const std::string& paragraph, const FontFace& face, int maxPx) {
  // Without a limit the paragraph stays verbatim, repeated spaces included.
  if (maxPx <= 0) return {paragraph};
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& word : splitWords(paragraph)) {
    const std::string candidate = line.empty() ? word : line + " " + word;
    if (face.measure(candidate) <= maxPx) {
      line = candidate;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
    if (face.measure(word) <= maxPx) {
      line = word;
      continue;
    }
    // A word wider than the box breaks between characters.
    for (const std::string& ch : splitChars(word)) {
      // The empty-line test puts at least one character on a line even when it alone exceeds
      // maxPx. At 10 px per character and maxPx 25, "abcde" gives "ab" and "cd", and "e" stays in
      // line, where the next word may still join it.
      if (!line.empty() && face.measure(line + ch) > maxPx) {
        lines.push_back(line);
        line.clear();
      }
      line += ch;
    }
  }
  // An empty or blank paragraph still yields one empty row, which keeps blank lines in the text
  // visible as height.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

TextSystem::TextSystem(FontSystem& fonts) : _fonts(fonts) {}
TextSystem::~TextSystem() = default;

std::string TextSystem::fontPath(const std::string& name, bool bold) {
  // A slash marks the name as a path; bold has no effect on a path that exists.
  if (name.find('/') != std::string::npos) {
    if (fileExists(name)) return name;
  } else {
    for (const FontFiles& f : FONTS)
      if (name == f.name) {
        const std::string p = bold ? f.bold : f.regular;
        if (fileExists(p)) return p;
      }
  }
  // Unknown or missing: any face we have, after saying so once.
  if (!_missingReported.count(name)) {
    spider::trace("text: font \"" + name + "\" not found; install fonts-liberation and fonts-dejavu-core");
    _missingReported[name] = "";
  }
  for (const FontFiles& f : FONTS) {
    const std::string p = bold ? f.bold : f.regular;
    if (fileExists(p)) return p;
  }
  return {};
}

FontFace* TextSystem::face(const TextFormat& format, double scale) {
  const std::string path = fontPath(format.font, format.bold);
  if (path.empty()) return nullptr;
  // Size 12 at scale 1.5 opens an 18 px face; the floor of 1 keeps tiny sizes from rounding to 0.
  const int px = std::max(1, static_cast<int>(std::lround(format.size * scale)));
  const std::string key = path + ":" + std::to_string(px);
  auto it = _faces.find(key);
  if (it != _faces.end()) return it->second.get();
  std::string error;
  auto f = _fonts.open(path, px, error);
  if (!f) {
    spider::trace("text: cannot open font " + path + ": " + error);
    // The null entry makes later calls return at once instead of opening and tracing the same font
    // again.
    _faces.emplace(key, nullptr);
    return nullptr;
  }
  // The cache owns the face and drops no entry, so the returned pointer stays valid as long as
  // this object lives.
  return (_faces[key] = std::move(f)).get();
}

TextLayout TextSystem::layout(const std::string& text, const TextFormat& format, double wrapWidth, double scale) {
  TextLayout out;
  out.scale = scale > 0 ? scale : 1;
  FontFace* f = face(format, out.scale);
  if (!f) return out;
  // At least 1, because wrap() takes 0 as no limit: a width of 0.3 at scale 1 would otherwise
  // floor to 0 and stop wrapping.
  const int maxPx = wrapWidth > 0 ? std::max(1, static_cast<int>(std::floor(wrapWidth * out.scale))) : 0;
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = text.find('\n', start);
    const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    for (auto& r : wrap(para, *f, maxPx)) rows.push_back(std::move(r));
    // The check comes after the row is added, so "a\n" ends with an empty second row and empty
    // text gives one empty row.
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  const double lineH = f->lineHeight() / out.scale;
  double widest = 0;
  double y = 0;
  for (const std::string& r : rows) {
    TextLine line;
    line.text = r;
    line.width = f->measure(r) / out.scale;
    line.height = lineH;
    line.y = y;
    y += lineH + format.leading;
    widest = std::max(widest, line.width);
    out.lines.push_back(line);
  }
  const double box = wrapWidth > 0 ? wrapWidth : widest;
  bool first = true;
  for (TextLine& l : out.lines) {
    if (format.hAlign == HAlign::Center) l.x = (box - l.width) / 2;
    if (format.hAlign == HAlign::Right) l.x = box - l.width;
    const Rect r{l.x, l.y, l.width, l.height};
    // Starts from the first row, so the default rectangle never widens the union.
    out.bounds = first ? r : out.bounds.united(r);
    first = false;
  }
  return out;
}

Bitmap TextSystem::render(const TextLayout& layout, const TextFormat& format, int maxPixels) {
  const double s = layout.scale;
  const int w = std::clamp(static_cast<int>(std::ceil(layout.bounds.width * s)), 1, std::max(1, maxPixels));
  const int h = std::clamp(static_cast<int>(std::ceil(layout.bounds.height * s)), 1, std::max(1, maxPixels));
  Bitmap out(w, h);
  FontFace* f = face(format, s);
  if (!f) return out;
  for (const TextLine& l : layout.lines) {
    if (l.text.empty()) continue;
    // The bitmap covers only the content, so the origin of the bounds is subtracted; a single
    // right-aligned line at x 60 is drawn at pixel 0.
    f->draw(l.text, format.color, out, static_cast<int>(std::lround((l.x - layout.bounds.x) * s)),
            static_cast<int>(std::lround((l.y - layout.bounds.y) * s)));
  }
  return out;
}

std::shared_ptr<Texture> TextSystem::renderTexture(GraphicsContext& graphics, const std::string& text,
                                                   const TextFormat& format, double wrapWidth, double scale,
                                                   int maxPixels) {
  const TextLayout l = layout(text, format, wrapWidth, scale);
  Bitmap pixels = render(l, format, maxPixels);
  // The restore hook lays the same text out again; it holds no pixels meanwhile.
  auto restore = [this, text, format, wrapWidth, scale, maxPixels](Bitmap& out) {
    out = render(layout(text, format, wrapWidth, scale), format, maxPixels);
    return true;
  };
  // Passes l.scale, not scale, because layout() replaces a scale of zero or less with 1.
  return graphics.createTexture(pixels, l.scale, restore);
}

}  // namespace spider::engine
