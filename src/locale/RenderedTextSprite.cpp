// SPDX-License-Identifier: MIT
#include "locale/RenderedTextSprite.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/Trace.h"
#include "engine/Event.h"
#include "engine/Texture.h"

namespace spider::locale {
namespace {

// Turns a styled string into a texture and shows it as one image child inside a box of fixed size.
// The setters store a value and mark a redraw, so the costly work waits for flatten(), which runs
// on arrival in a parent, before each draw and inside setText(). From there renderText() copies
// the inputs into a Snapshot, draw() makes the pixels from that alone, fitAndAlign() places the
// image and updateBorder() follows it. Steps that only move the image, such as vertical alignment,
// skip the rendering.
engine::HAlign lineAlignment(const std::string& hAlign) {
  if (hAlign == "left") return engine::HAlign::Left;
  if (hAlign == "right") return engine::HAlign::Right;
  return engine::HAlign::Center;
}

// Removes the last UTF-8 character.
void popCharacter(std::string& s) {
  // Continuation bytes (10xxxxxx) are dropped until the lead or ASCII byte is gone too: for C3 A9
  // the loop takes A9, goes on, takes C3 and stops. Cutting a single byte would leave broken
  // UTF-8.
  while (!s.empty()) {
    const unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

// NaN, infinity, zero and negative sizes give the fallback, and larger ones are capped: 5000
// becomes 2048.
double validSize(double v, double fallback) { return std::isfinite(v) && v > 0 ? std::min(v, RenderedTextSprite::MAX_SIZE) : fallback; }

}  // namespace

std::unique_ptr<RenderedTextSprite> RenderedTextSprite::fromPlainText(const TextRenderContext& ctx,
                                                                      const std::string& text,
                                                                      const TextStyle& format, double width,
                                                                      double height) {
  return std::make_unique<RenderedTextSprite>(ctx, text, format, width, height);
}

std::unique_ptr<RenderedTextSprite> RenderedTextSprite::fromHTML(const TextRenderContext& ctx,
                                                                 const std::string& html, const TextStyle& format,
                                                                 double width, double height) {
  // This parse only decides whether a sprite is made at all; its result is dropped, because
  // setHtml() parses the same source again and stores both the source and the plain text.
  auto parsed = parseTextFlow(TextSourceForm::Html, html);
  if (!parsed) return nullptr;
  auto sprite = std::make_unique<RenderedTextSprite>(ctx, std::string{}, format, width, height);
  sprite->setHtml(html);
  return sprite;
}

std::unique_ptr<RenderedTextSprite> RenderedTextSprite::fromTextLayout(const TextRenderContext& ctx,
                                                                       const std::string& markup,
                                                                       const TextStyle& format, double width,
                                                                       double height) {
  auto parsed = parseTextFlow(TextSourceForm::TextLayout, markup);
  if (!parsed) return nullptr;
  auto sprite = std::make_unique<RenderedTextSprite>(ctx, std::string{}, format, width, height);
  sprite->setTextLayout(markup);
  return sprite;
}

// The text is taken as plain, without parsing. _sourceText copies it before _flowText moves it
// away, which relies on _sourceText being declared first in the class. The text system and
// graphics context are held by reference and must outlive the sprite.
RenderedTextSprite::RenderedTextSprite(const TextRenderContext& ctx, std::string flowText, const TextStyle& format,
                                       double width, double height)
    : _system(ctx.text),
      _graphics(ctx.graphics),
      _sourceText(flowText),
      _flowText(std::move(flowText)),
      _format(format),
      _maxWidth(validSize(width, MAX_SIZE)),
      _maxHeight(validSize(height, MAX_SIZE)),
      _pixelScale(ctx.pixelScale > 0 ? ctx.pixelScale : 1) {
  // Arriving in a parent is the moment to render, once; the notification stops here, as
  // do those of the image and border, which are the sprite's own business.
  addEventListener(
      engine::events::ADDED,
      [this](engine::Event& e) {
        e.stopPropagation();
        // Additions further down the tree reach this listener as well; without the test, adding
        // the image inside renderText() would start another rendering.
        if (e.target() != this) return;
        markRedraw();
        flatten();
      },
      this);
}

RenderedTextSprite::~RenderedTextSprite() { removeEventListeners(this); }

// Parsing comes before any assignment, so a failure leaves the old text and the redraw state as
// they were. The source is kept for text(), the parsed form for drawing.
bool RenderedTextSprite::setParsed(TextSourceForm form, const std::string& source) {
  auto parsed = parseTextFlow(form, source);
  if (!parsed) return false;
  _sourceText = source;
  _flowText = std::move(*parsed);
  markRedraw();
  return true;
}

void RenderedTextSprite::setText(const std::string& text) {
  // The result can be ignored because the plain form always parses.
  setParsed(TextSourceForm::Plain, text);
  flatten();
}

bool RenderedTextSprite::setHtml(const std::string& html) { return setParsed(TextSourceForm::Html, html); }

bool RenderedTextSprite::setTextLayout(const std::string& markup) {
  return setParsed(TextSourceForm::TextLayout, markup);
}

// Several changes before the next draw cost one rendering, since this only raises a flag that
// renderText() lowers.
void RenderedTextSprite::markRedraw() {
  _redraw = true;
  requestRedraw();
}

// The value is stored as given; lineAlignment() and fitAndAlign() both treat an unknown one as
// centred.
void RenderedTextSprite::setHAlign(const std::string& align) {
  if (align == _hAlign) return;
  _hAlign = align;
  // The lines of a paragraph follow the same alignment, so the image changes too.
  markRedraw();
}

void RenderedTextSprite::setVAlign(const std::string& align) {
  _vAlign = (align == "top" || align == "bottom") ? align : "middle";
  // Vertical alignment does not affect the pixels, so moving the image and its border is enough.
  // Before the first render there is nothing to move, and renderText() will use the stored value.
  if (_image) fitAndAlign(), updateBorder();
}

void RenderedTextSprite::setCompositionWidth(double w) {
  // The current width is the fallback, so an invalid value compares equal on the next line and
  // changes nothing.
  w = validSize(w, _compositionWidth);
  if (w == _compositionWidth) return;
  _compositionWidth = w;
  markRedraw();
}

void RenderedTextSprite::setCompositionHeight(double h) {
  h = validSize(h, _compositionHeight);
  if (h == _compositionHeight) return;
  _compositionHeight = h;
  markRedraw();
}

void RenderedTextSprite::setTruncationOptions(const TruncationOptions& t) {
  if (t == _truncation) return;
  _truncation = t;
  markRedraw();
}

void RenderedTextSprite::setColor(engine::Color c) {
  // The colour is part of the drawn pixels, hence a new rendering; the border takes the same
  // colour when that rendering ends.
  _format.color = c;
  markRedraw();
}

void RenderedTextSprite::setBorder(bool on) {
  _border = on;
  updateBorder();
}

void RenderedTextSprite::setSmoothing(const std::string& mode) {
  // The check precedes the assignment, so a throw leaves the old mode in place.
  if (mode != "bilinear" && mode != "trilinear" && mode != "none") {
    throw std::invalid_argument("Invalid smoothing mode: " + mode);
  }
  _smoothing = mode;
  // The image only knows smoothing on or off, and it applies to the existing texture without a new
  // rendering.
  if (_image) _image->setSmoothing(mode != "none");
}

void RenderedTextSprite::setPixelScale(double scale) {
  // Written as a negated comparison so that NaN is refused along with zero and negative scales.
  if (!(scale > 0) || scale == _pixelScale) return;
  _pixelScale = scale;
  markRedraw();
}

bool RenderedTextSprite::setStyle(const std::string& name, const std::string& value) {
  if (!_format.setStyle(name, value)) return false;
  markRedraw();
  return true;
}

// These format operations do not compare before and after; each one marks a redraw even when the
// format ends up the same.
void RenderedTextSprite::apply(const TextStyle& incoming) { _format.apply(incoming), markRedraw(); }
void RenderedTextSprite::concat(const TextStyle& incoming) { _format.concat(incoming), markRedraw(); }
void RenderedTextSprite::concatInheritOnly(const TextStyle& incoming) {
  _format.concatInheritOnly(incoming), markRedraw();
}
void RenderedTextSprite::copy(const TextStyle& incoming) { _format.copy(incoming), markRedraw(); }
void RenderedTextSprite::removeClashing(const TextStyle& incoming) { _format.removeClashing(incoming), markRedraw(); }
void RenderedTextSprite::removeMatching(const TextStyle& incoming) { _format.removeMatching(incoming), markRedraw(); }

void RenderedTextSprite::flatten() {
  if (_redraw) renderText();
}

void RenderedTextSprite::render(engine::RenderContext& ctx, const engine::Matrix& toOutput, double alpha) {
  // This must come before the base class draws the children, since it may create the image or
  // replace its texture.
  flatten();
  Sprite::render(ctx, toOutput, alpha);
}

engine::Rect RenderedTextSprite::getBounds(const engine::DisplayObject* target) const {
  if (!_image) return {};
  return Sprite::getBounds(target);
}

void RenderedTextSprite::dispose() {
  // The image object stays as a child with an empty region, and the next renderText() gives it a
  // new texture.
  if (_image) _image->setTexture(engine::TextureRegion{});
  // Shown again, it renders again.
  _redraw = true;
}

// Static and fed only by the snapshot, so the restore hook can repeat it without the sprite and
// get the same pixels.
engine::Bitmap RenderedTextSprite::draw(engine::TextSystem& system, const Snapshot& s) {
  // No text has no line height either: one transparent pixel.
  if (s.text.empty()) return engine::Bitmap(1, 1);
  engine::TextLayout layout = system.layout(s.text, s.format, s.compositionWidth, s.pixelScale);
  const int limit = s.truncation.lineCountLimit;
  if (limit >= 0 && static_cast<int>(layout.lines.size()) > limit) {
    std::string kept;
    for (int i = 0; i < limit; ++i) {
      std::string line = layout.lines[static_cast<std::size_t>(i)].text;
      if (i + 1 == limit) {
        // The indicator must fit on the last kept line, or it would wrap onto a new one.
        const engine::FontFace* face = system.face(s.format, s.pixelScale);
        // The face is requested at the pixel scale, so the room must be in pixels too: a width of
        // 300 at scale 2 leaves 600.
        const double room = s.compositionWidth * s.pixelScale;
        // Whole characters are removed until line and indicator fit together. Without a face
        // nothing is measured and the indicator is simply appended; on an emptied line it stands
        // alone.
        while (!line.empty() && face != nullptr && face->measure(line + s.truncation.indicator) > room) {
          popCharacter(line);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        line += s.truncation.indicator;
      }
      // Explicit line feeds keep the breaks of the first layout when the kept lines are laid out
      // again.
      kept += (i == 0 ? "" : "\n") + line;
    }
    layout = system.layout(kept, s.format, s.compositionWidth, s.pixelScale);
  }
  engine::Bitmap bitmap = system.render(layout, s.format, static_cast<int>(MAX_SIZE * s.pixelScale));
  // Lines beyond the composition height are outside the laid-out area.
  const int maxRows = std::max(1, static_cast<int>(std::ceil(s.compositionHeight * s.pixelScale)));
  if (bitmap.height > maxRows) {
    bitmap.height = maxRows;
    // Rows are stored from the top with 4 bytes per pixel, so cutting the end of the buffer drops
    // the bottom rows.
    bitmap.rgba.resize(static_cast<std::size_t>(bitmap.width) * maxRows * 4);
  }
  return bitmap;
}

void RenderedTextSprite::renderText() {
  // Cleared before the work, so a refused texture is not tried again at every draw, only after
  // another change.
  _redraw = false;
  Snapshot snapshot{_flowText, _format.resolve(), _compositionWidth, _compositionHeight, _pixelScale, _truncation};
  // The sprite's own alignment replaces the one from the format, so lines and image agree.
  snapshot.format.hAlign = lineAlignment(_hAlign);
  const engine::Bitmap pixels = draw(_system, snapshot);
  engine::TextSystem* system = &_system;
  const int w = pixels.width, h = pixels.height;
  // The hook holds the snapshot by value and a pointer to the text system, not the sprite, so
  // later setters cannot alter what is restored. It reports failure when the redrawn size differs
  // from the size the texture was made with.
  auto texture = _graphics.createTexture(pixels, _pixelScale, [system, snapshot, w, h](engine::Bitmap& out) {
    out = draw(*system, snapshot);
    return out.width == w && out.height == h;
  });
  if (!texture) {
    trace("rendered text sprite: the renderer refused the text texture");
    return;
  }
  ++_renderCount;
  engine::TextureRegion region = engine::TextureRegion::whole(std::move(texture), "renderedText");
  if (_image == nullptr) {
    auto image = std::make_unique<engine::Image>(std::move(region));
    image->setTouchable(false);
    image->setSmoothing(_smoothing != "none");
    image->setName("renderedTextImage");
    // The parent owns the image; _image is only a pointer to it, reused by later renderings.
    _image = add(std::move(image));
  } else {
    _image->setTexture(std::move(region));
    _image->readjustSize();
  }
  // The border reads the image's position and scale, so the image must be placed first.
  fitAndAlign();
  updateBorder();
}

void RenderedTextSprite::fitAndAlign() {
  const double naturalW = _image->texture().width();
  const double naturalH = _image->texture().height();
  // Only the width decides the scale, and text is never enlarged. In a 200 by 100 box, a 400 by 60
  // texture gets scale 0.5, becomes 200 by 30 and, in the middle, sits at y = (100 - 30) / 2 = 35.
  const double scale = naturalW > _maxWidth ? _maxWidth / naturalW : 1;
  _image->setScale(scale);
  const double w = naturalW * scale, h = naturalH * scale;
  _image->setX(_hAlign == "left" ? 0 : _hAlign == "right" ? _maxWidth - w : (_maxWidth - w) / 2);
  _image->setY(_vAlign == "top" ? 0 : _vAlign == "bottom" ? _maxHeight - h : (_maxHeight - h) / 2);
}

void RenderedTextSprite::updateBorder() {
  if (!_border || _image == nullptr) {
    // The pointers are cleared with the removal, so switching the border on again creates new
    // edges.
    for (auto*& edge : _edges) {
      if (edge) removeChild(edge);
      edge = nullptr;
    }
    return;
  }
  const double x = _image->x(), y = _image->y();
  const double w = _image->texture().width() * _image->scaleX(), h = _image->texture().height() * _image->scaleY();
  // The edges lie inside the image, one unit thick: for an image of 100 by 20 at (10, 5) the
  // bottom edge is at y = 24 and the right edge at x = 109.
  const engine::Rect rects[4] = {{x, y, w, 1}, {x, y + h - 1, w, 1}, {x, y, 1, h}, {x + w - 1, y, 1, h}};
  const engine::Color c = color();
  for (int i = 0; i < 4; ++i) {
    if (_edges[i] == nullptr) {
      auto quad = std::make_unique<engine::Quad>(1, 1, c);
      quad->setTouchable(false);
      _edges[i] = add(std::move(quad));
    }
    _edges[i]->setColor(c);
    _edges[i]->setSize(rects[i].width, rects[i].height);
    _edges[i]->setPosition(rects[i].x, rects[i].y);
  }
}

}  // namespace spider::locale
