// SPDX-License-Identifier: MIT
#include "engine/TextField.h"

#include <algorithm>

#include "engine/Image.h"

namespace spider::engine {
namespace {
// Lays out formatted text in a box, renders it to a texture and draws that texture as one quad.
// Setters only mark the field dirty; update() does the work once, when a size, bounds or a drawing
// is next asked for. That pass settles the font size first, then the box, then the position of the
// text, because each depends on the one before.
constexpr double MIN_AUTO_SCALE_SIZE = 4;

// The share of the free space placed before the text: a 40 wide text centred in a 100 wide box
// starts at 0.5 * 60 = 30.
double alignFactor(HAlign a) { return a == HAlign::Left ? 0 : (a == HAlign::Center ? 0.5 : 1); }
double alignFactor(VAlign a) { return a == VAlign::Top ? 0 : (a == VAlign::Center ? 0.5 : 1); }
}  // namespace

TextField::TextField(TextSystem& system, GraphicsContext& graphics, double width, double height, std::string t,
                     TextFormat format)
    : _system(system), _graphics(graphics), _w(width), _h(height), _text(std::move(t)), _format(std::move(format)) {}

TextField::~TextField() = default;

void TextField::invalidate() {
  _dirty = true;
  requestRedraw();
}

void TextField::setText(std::string t) {
  // Unchanged text keeps the existing layout and texture.
  if (t == _text) return;
  _text = std::move(t);
  invalidate();
}
void TextField::setFormat(const TextFormat& f) {
  _format = f;
  invalidate();
}
void TextField::setFontName(const std::string& n) {
  _format.font = n;
  invalidate();
}
void TextField::setFontSize(double s) {
  _format.size = s;
  invalidate();
}
void TextField::setColor(Color c) {
  if (c == _format.color) return;
  _format.color = c;
  invalidate();
}
void TextField::setBold(bool b) {
  _format.bold = b;
  invalidate();
}
void TextField::setHAlign(HAlign a) {
  _format.hAlign = a;
  invalidate();
}
void TextField::setVAlign(VAlign a) {
  _format.vAlign = a;
  invalidate();
}
void TextField::setWordWrap(bool w) {
  _wordWrap = w;
  invalidate();
}
void TextField::setAutoSize(AutoSize a) {
  _autoSize = a;
  invalidate();
}
void TextField::setAutoScale(bool v) {
  _autoScale = v;
  invalidate();
}
void TextField::setPixelScale(double s) {
  // Zero or negative scales fall back to 1.
  _pixelScale = s > 0 ? s : 1;
  invalidate();
}
void TextField::setSize(double w, double h) {
  _w = w;
  _h = h;
  invalidate();
}

double TextField::boxWidth() const {
  // Auto-sizing changes the box during layout, so even a const getter must bring it up to date
  // first.
  const_cast<TextField*>(this)->update();
  return _w;
}
double TextField::boxHeight() const {
  const_cast<TextField*>(this)->update();
  return _h;
}

Rect TextField::textBounds() {
  update();
  return _imageRect;
}

double TextField::usedFontSize() {
  update();
  return _usedSize;
}

Rect TextField::localBounds() const {
  const_cast<TextField*>(this)->update();
  return {0, 0, _w, _h};
}

void TextField::update() {
  if (!_dirty) return;
  _dirty = false;
  const bool growsWide = _autoSize == AutoSize::Horizontal || _autoSize == AutoSize::Both;
  const bool growsTall = _autoSize == AutoSize::Vertical || _autoSize == AutoSize::Both;
  // Zero means no wrapping; a box that grows sideways has no fixed width to wrap at.
  const double wrapWidth = (_wordWrap && !growsWide) ? _w : 0;
  TextFormat f = _format;
  TextLayout l = _system.layout(_text, f, wrapWidth, _pixelScale);
  // Shrinking applies only when both sides of the box are fixed.
  if (_autoScale && !growsWide && !growsTall) {
    // Lays out again one unit smaller until the text fits, with 0.01 of tolerance for rounding.
    // From 5.5 the sizes are 4.5 and then 4, where it stops even if the text is still too large. A
    // size already at or below 4 is left alone.
    while (f.size > MIN_AUTO_SCALE_SIZE && (l.bounds.width > _w + 0.01 || l.bounds.height > _h + 0.01)) {
      f.size = std::max(MIN_AUTO_SCALE_SIZE, f.size - 1);
      l = _system.layout(_text, f, wrapWidth, _pixelScale);
    }
  }
  _usedSize = f.size;
  // The measured extent replaces the size that was set, before alignment uses it.
  if (growsWide) _w = l.bounds.right();
  if (growsTall) _h = l.bounds.bottom();
  // Wrapped lines are aligned inside the box already; otherwise align the block.
  const double offX = wrapWidth > 0 ? 0 : alignFactor(f.hAlign) * (_w - l.bounds.width) - l.bounds.x;
  const double offY = alignFactor(f.vAlign) * (_h - l.bounds.height) - l.bounds.y;
  _imageRect = {l.bounds.x + offX, l.bounds.y + offY, l.bounds.width, l.bounds.height};
  // Dropped before the early return, so text that became empty no longer draws its old picture.
  _image = {};
  if (_text.empty() || l.lines.empty()) return;
  // Uses the possibly reduced format and the same wrap width as the layout, so the picture matches
  // the measured bounds.
  _image = TextureRegion::whole(_system.renderTexture(_graphics, _text, f, wrapWidth, _pixelScale));
  if (_image.texture) {
    // The bitmap may have been cut at its size limit.
    _imageRect.width = _image.width();
    _imageRect.height = _image.height();
  }
}

void TextField::render(RenderContext& ctx, const Matrix& m, double alpha) {
  update();
  if (!_image.texture) return;
  // The text colour is already part of the format given to renderTexture(), hence the white tint.
  drawRegion(ctx, _image, _image.frame, _imageRect, m, WHITE, alpha, blendMode(), true);
}

}  // namespace spider::engine
