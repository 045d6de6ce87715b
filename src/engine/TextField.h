// SPDX-License-Identifier: MIT
// A box of text: font by name, size, colour, bold, alignment in the box, optional
// auto-size (the box follows the text) and auto-scale (the text shrinks to fit).
#pragma once

#include <memory>
#include <string>

#include "engine/DisplayObject.h"
#include "engine/TextLayout.h"

namespace spider::engine {

class GraphicsContext;

enum class AutoSize { None, Horizontal, Vertical, Both };

class TextField : public DisplayObject {
 public:
  TextField(TextSystem& system, GraphicsContext& graphics, double width, double height, std::string text,
            TextFormat format = {});
  ~TextField() override;

  const std::string& text() const { return _text; }
  void setText(std::string t);
  const TextFormat& format() const { return _format; }
  void setFormat(const TextFormat& f);
  void setFontName(const std::string& name);
  void setFontSize(double size);
  void setColor(Color c);
  void setBold(bool b);
  void setHAlign(HAlign a);
  void setVAlign(VAlign a);
  // Lines wrap at the box width when set (default); off keeps each line whole.
  void setWordWrap(bool wrap);
  void setAutoSize(AutoSize a);
  AutoSize autoSize() const { return _autoSize; }
  // Shrinks the font until the text fits the box.
  void setAutoScale(bool v);
  // Scale of the texture's pixels (the screen's content scale); default 1.
  void setPixelScale(double scale);

  void setSize(double width, double height);
  double boxWidth() const;
  double boxHeight() const;
  // The area covered by the laid-out text inside the box, local units.
  Rect textBounds();
  // Font size actually used (smaller than the format's under auto-scale).
  double usedFontSize();

  void render(RenderContext& ctx, const Matrix& toOutput, double alpha) override;

 protected:
  Rect localBounds() const override;

 private:
  void invalidate();
  void update();

  TextSystem& _system;
  GraphicsContext& _graphics;
  double _w, _h;
  std::string _text;
  TextFormat _format;
  AutoSize _autoSize = AutoSize::None;
  bool _autoScale = false;
  bool _wordWrap = true;
  double _pixelScale = 1;
  bool _dirty = true;
  double _usedSize = 0;
  TextureRegion _image;
  Rect _imageRect;  // where the rendered text lies in the box
};

}  // namespace spider::engine
