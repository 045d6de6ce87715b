// SPDX-License-Identifier: MIT
// A short message to the player over the stage.
#include "shell/Notice.h"

#include <algorithm>
#include <optional>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Engine.h"
#include "engine/Quad.h"
#include "engine/TextField.h"
#include "shell/CompositeButton.h"
#include "shell/ViewContext.h"

namespace spider::shell {

// Shows one line of text on a dark band above the stage's buttons, then fades it out. show()
// builds the band, hands it to the stage and starts two juggler calls: one begins the fade, the
// other keeps re-placing the band. Both call back into this object, so hide() cancels them and is
// run before a new notice and on destruction.
Notice::Notice(engine::Engine& engine) : _engine(engine) {}

Notice::~Notice() { hide(); }

void Notice::show(const std::string& text, double seconds) {
  // Ends an earlier notice first; otherwise its timers would go on and its band would be lost
  // track of.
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
  // With wrapping off, a text too long for the box is shrunk to stay on one line.
  field->setAutoScale(true);
  field->setTouchable(false);
  // Measured only after the wrapping and scaling are set, since both affect the result.
  const engine::Rect used = field->textBounds();
  const double textWidth = std::min(MAX_WIDTH * w - 2 * pad, used.width);
  const double bandWidth = textWidth + 2 * pad, bandHeight = size * 1.6 + pad;

  auto band = std::make_unique<engine::Container>();
  band->setName(NAME);
  band->setTouchable(false);
  auto back = std::make_unique<engine::Quad>(bandWidth, bandHeight, engine::BLACK);
  back->setAlpha(BAND_ALPHA);
  band->addChild(std::move(back));
  // The text is centred in a box usually wider than itself, so the box is shifted left until the
  // text starts at pad. With a box of 400, a text of 100 and a pad of 10, x is -140 and the text
  // begins at -140 + 150 = 10.
  field->setX(pad - (field->boxWidth() - textWidth) / 2);
  field->setY(pad / 2);
  band->addChild(std::move(field));

  _band = stage.add(std::move(band));
  _bandWidth = bandWidth;
  _bandHeight = bandHeight;
  place();
  _text = text;
  _timer = _engine.juggler().delayedCall(seconds, [this] { fadeOut(); });
  // Repeated because the stage size and the buttons can change while the notice is up.
  _follow = _engine.juggler().repeatCall(FOLLOW_SECONDS, [this] { place(); });
}

void Notice::place() {
  if (!_band) return;
  engine::Stage& stage = _engine.stage();
  const engine::Rect at =
      placeBand(_bandWidth, _bandHeight, stage.stageWidth(), stage.stageHeight(), touchableButtons(stage));
  if (at.x != _band->x() || at.y != _band->y()) _band->setPosition(at.x, at.y);
}

engine::Rect Notice::placeBand(double bandWidth, double bandHeight, double stageWidth, double stageHeight,
                              const std::vector<engine::Rect>& buttons) {
  const double x = (stageWidth - bandWidth) / 2;
  const double lowest = stageHeight * (1 - BOTTOM_MARGIN) - bandHeight;
  const double gap = BUTTON_GAP * stageHeight;
  auto crosses = [&](const engine::Rect& band, const engine::Rect& b) {
    // Edges that merely touch do not count as crossing.
    return !b.isEmpty() && band.x < b.right() && b.x < band.right() && band.y < b.bottom() && b.y < band.bottom();
  };
  // Each step goes above the highest top of the buttons crossed, so it ends.
  double y = lowest;
  while (y >= 0) {
    const engine::Rect band{x, y, bandWidth, bandHeight};
    std::optional<double> top;  // the highest top of the buttons crossed
    for (const engine::Rect& b : buttons)
      if (crosses(band, b)) top = std::min(top.value_or(b.y), b.y);
    if (!top) return band;
    // A crossed button's top lies above the band's bottom edge, so y always decreases. For a band
    // 40 high at 500, a button top at 480 and a gap of 10, y becomes 430.
    y = *top - gap - bandHeight;
  }
  // No free place was found up to the top edge, so the band goes to its lowest place even though
  // it covers a button there.
  return {x, lowest, bandWidth, bandHeight};
}

namespace {

bool isButton(const engine::DisplayObject& o) {
  return dynamic_cast<const engine::Button*>(&o) || dynamic_cast<const CompositeButton*>(&o) ||
         o.name().rfind("btn", 0) == 0;
}

void collectButtons(engine::Container& in, std::vector<engine::Rect>& out) {
  for (int i = 0; i < in.numChildren(); ++i) {
    engine::DisplayObject* child = in.childAt(i);
    // Skipping a hidden or untouchable container skips everything inside it too. The notice's own
    // band is left out so that it does not dodge itself.
    if (!child->visible() || !child->touchable() || child->alpha() <= 0 || child->name() == Notice::NAME) continue;
    if (isButton(*child)) {
      out.push_back(child->getBounds(nullptr));
      continue;
    }
    if (auto* c = dynamic_cast<engine::Container*>(child)) collectButtons(*c, out);
  }
}

}  // namespace

std::vector<engine::Rect> Notice::touchableButtons(engine::Container& stage) {
  std::vector<engine::Rect> out;
  collectButtons(stage, out);
  return out;
}

void Notice::fadeOut() {
  // This call has fired, so its id is dropped before _timer is used again.
  _timer = 0;
  if (!_band) return;
  // Taken away from a call of its own, not from inside the tween that is finishing.
  _engine.juggler().tween(_band, FADE_SECONDS)->fadeTo(0).onComplete([this] {
    // The id is kept so that a hide() or show() coming first cancels this call; otherwise it could
    // remove a newer notice.
    _timer = _engine.juggler().delayedCall(0, [this] {
      _timer = 0;
      hide();
    });
  });
}

void Notice::hide() {
  _engine.juggler().remove(_timer);
  _engine.juggler().remove(_follow);
  _timer = 0;
  _follow = 0;
  if (_band) {
    // The fade goes before the band leaves the stage, so no tween or completion call is left
    // working on a removed band.
    _engine.juggler().removeTweens(_band);
    _engine.stage().removeChild(_band);
  }
  _band = nullptr;
  _text.clear();
}

}  // namespace spider::shell
