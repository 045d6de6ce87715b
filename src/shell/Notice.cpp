// SPDX-License-Identifier: MIT
// A short message to the player over the stage.
#include "shell/Notice.h"

#include <algorithm>

#include "engine/Container.h"
#include "engine/Engine.h"
#include "engine/Quad.h"
#include "engine/TextField.h"
#include "shell/ViewContext.h"

namespace spider::shell {

Notice::Notice(engine::Engine& engine) : _engine(engine) {}

Notice::~Notice() { hide(); }

void Notice::show(const std::string& text, double seconds) {
  hide();
  engine::Stage& stage = _engine.stage();
  const double w = stage.stageWidth(), h = stage.stageHeight();
  const double scale = ViewContext::drawScaleFor(w, h);
  const double size = FONT_SIZE * scale, pad = size * 0.6;

  engine::TextFormat format;
  format.font = "Verdana";
  format.size = size;
  format.color = engine::WHITE;
  format.hAlign = engine::HAlign::Center;
  format.vAlign = engine::VAlign::Center;
  auto field = std::make_unique<engine::TextField>(_engine.text(), _engine.graphics(), MAX_WIDTH * w - 2 * pad,
                                                   size * 1.6, text, format);
  field->setPixelScale(_engine.contentScale());
  field->setWordWrap(false);
  field->setAutoScale(true);
  field->setTouchable(false);
  const engine::Rect used = field->textBounds();
  const double textWidth = std::min(MAX_WIDTH * w - 2 * pad, used.width);
  const double bandWidth = textWidth + 2 * pad, bandHeight = size * 1.6 + pad;

  auto band = std::make_unique<engine::Container>();
  band->setName(NAME);
  band->setTouchable(false);
  auto back = std::make_unique<engine::Quad>(bandWidth, bandHeight, engine::BLACK);
  back->setAlpha(BAND_ALPHA);
  band->addChild(std::move(back));
  field->setX(pad - (field->boxWidth() - textWidth) / 2);
  field->setY(pad / 2);
  band->addChild(std::move(field));
  band->setX((w - bandWidth) / 2);
  band->setY(h * (1 - BOTTOM_MARGIN) - bandHeight);

  _band = stage.add(std::move(band));
  _text = text;
  _timer = _engine.juggler().delayedCall(seconds, [this] { fadeOut(); });
}

void Notice::fadeOut() {
  _timer = 0;
  if (!_band) return;
  // Taken away from a call of its own, not from inside the tween that is finishing.
  _engine.juggler().tween(_band, FADE_SECONDS)->fadeTo(0).onComplete([this] {
    _timer = _engine.juggler().delayedCall(0, [this] {
      _timer = 0;
      hide();
    });
  });
}

void Notice::hide() {
  _engine.juggler().remove(_timer);
  _timer = 0;
  if (_band) {
    _engine.juggler().removeTweens(_band);
    _engine.stage().removeChild(_band);
  }
  _band = nullptr;
  _text.clear();
}

}  // namespace spider::shell
