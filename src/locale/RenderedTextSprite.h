// SPDX-License-Identifier: MIT
// A piece of text drawn once into a texture and shown as one untouchable image, fitted
// and aligned in a fixed box; it renders again only after a change, just before the next
// draw, and again by itself after the graphics context is lost.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "engine/TextLayout.h"
#include "locale/TextFlowParser.h"
#include "locale/TextStyle.h"

namespace spider::locale {

// What rendering needs from the engine. pixelScale is the screen's content scale (2 on
// 2x screens), so the texture holds that many pixels per stage unit and stays sharp.
struct TextRenderContext {
  engine::TextSystem& text;
  engine::GraphicsContext& graphics;
  double pixelScale = 1;
};

// Handed to the layout unchanged: at most lineCountLimit lines (negative: no limit), the
// last one ending in the indicator when lines were dropped.
struct TruncationOptions {
  int lineCountLimit = -1;
  std::string indicator = "\xE2\x80\xA6";
  bool operator==(const TruncationOptions& o) const {
    return lineCountLimit == o.lineCountLimit && indicator == o.indicator;
  }
};

class RenderedTextSprite : public engine::Sprite {
 public:
  static constexpr double MAX_SIZE = 2048;

  // Null when the text cannot be parsed in the named form.
  static std::unique_ptr<RenderedTextSprite> fromPlainText(const TextRenderContext& ctx, const std::string& text,
                                                           const TextStyle& format = {}, double width = MAX_SIZE,
                                                           double height = MAX_SIZE);
  static std::unique_ptr<RenderedTextSprite> fromHTML(const TextRenderContext& ctx, const std::string& html,
                                                      const TextStyle& format = {}, double width = MAX_SIZE,
                                                      double height = MAX_SIZE);
  static std::unique_ptr<RenderedTextSprite> fromTextLayout(const TextRenderContext& ctx, const std::string& markup,
                                                            const TextStyle& format = {}, double width = MAX_SIZE,
                                                            double height = MAX_SIZE);

  RenderedTextSprite(const TextRenderContext& ctx, std::string flowText, const TextStyle& format, double width,
                     double height);
  ~RenderedTextSprite() override;

  // --- content ---
  // The source text last given. Setting it takes plain text and renders at once.
  const std::string& text() const { return _sourceText; }
  void setText(const std::string& text);
  // Parse in their form and render before the next draw; false (nothing changed) when
  // the source cannot be parsed.
  bool setHtml(const std::string& html);
  bool setTextLayout(const std::string& markup);

  // --- box and alignment ---
  // The box the sprite stands for, whatever the size of the rendered text (these hide
  // the bounds-based sizes of display objects on purpose).
  double width() const { return _maxWidth; }
  double height() const { return _maxHeight; }
  // "left", "right" or centred (anything else).
  const std::string& hAlign() const { return _hAlign; }
  void setHAlign(const std::string& align);
  // "top", "bottom" or "middle" ("center" and unknown values become "middle").
  const std::string& vAlign() const { return _vAlign; }
  void setVAlign(const std::string& align);
  double compositionWidth() const { return _compositionWidth; }
  double compositionHeight() const { return _compositionHeight; }
  void setCompositionWidth(double w);
  void setCompositionHeight(double h);
  const TruncationOptions& truncationOptions() const { return _truncation; }
  void setTruncationOptions(const TruncationOptions& t);
  bool autoScale() const { return false; }
  void setAutoScale(bool) {}

  // --- look ---
  engine::Color color() const { return _format.resolve().color; }
  void setColor(engine::Color c);
  bool border() const { return _border; }
  void setBorder(bool on);
  // "bilinear", "trilinear" or "none"; anything else throws std::invalid_argument
  // ("Invalid smoothing mode: " + value).
  const std::string& smoothing() const { return _smoothing; }
  void setSmoothing(const std::string& mode);
  double pixelScale() const { return _pixelScale; }
  void setPixelScale(double scale);

  // --- format ---
  const TextStyle& format() const { return _format; }
  std::optional<std::string> getStyle(const std::string& name) const { return _format.getStyle(name); }
  bool setStyle(const std::string& name, const std::string& value);
  void apply(const TextStyle& incoming);
  void concat(const TextStyle& incoming);
  void concatInheritOnly(const TextStyle& incoming);
  void copy(const TextStyle& incoming);
  void removeClashing(const TextStyle& incoming);
  void removeMatching(const TextStyle& incoming);

  // --- rendering ---
  // Renders now when a change is pending (what a draw does first).
  void flatten();
  bool needsRedraw() const { return _redraw; }
  // Times the text was laid out and drawn (not counting restores after a lost context).
  int renderCount() const { return _renderCount; }
  // The image showing the texture; null before the first render.
  engine::Image* image() const { return _image; }
  // The image's bounds, or an empty rectangle before the first render.
  engine::Rect getBounds(const engine::DisplayObject* target) const override;
  // Releases the texture; a later change renders a new one.
  void dispose();

  void render(engine::RenderContext& ctx, const engine::Matrix& toOutput, double alpha) override;

 private:
  // Everything one rendering depends on, kept by the texture's restore hook.
  struct Snapshot {
    std::string text;
    engine::TextFormat format;
    double compositionWidth, compositionHeight, pixelScale;
    TruncationOptions truncation;
  };
  static engine::Bitmap draw(engine::TextSystem& system, const Snapshot& s);
  bool setParsed(TextSourceForm form, const std::string& source);
  void markRedraw();
  void renderText();
  void fitAndAlign();
  void updateBorder();

  engine::TextSystem& _system;
  engine::GraphicsContext& _graphics;
  std::string _sourceText;
  std::string _flowText;
  TextStyle _format;
  double _maxWidth, _maxHeight;
  double _compositionWidth = MAX_SIZE, _compositionHeight = MAX_SIZE;
  std::string _hAlign = "center";
  std::string _vAlign = "middle";
  TruncationOptions _truncation;
  std::string _smoothing = "bilinear";
  double _pixelScale;
  bool _border = false;
  bool _redraw = true;
  int _renderCount = 0;
  engine::Image* _image = nullptr;
  engine::Quad* _edges[4] = {nullptr, nullptr, nullptr, nullptr};
};

}  // namespace spider::locale
