// SPDX-License-Identifier: MIT
// The hint's glow and lit cards, and the header mark.
#include "table/HintView.h"

#include "cards/CardGroupView.h"
#include "cards/CardView.h"
#include "engine/Engine.h"
#include "engine/Quad.h"
#include "engine/TextField.h"
#include "engine/Tween.h"
#include "table/GameTableView.h"
#include "table/TableAutomation.h"

namespace spider::table {

// Unlights the cards through their pointers, so the table view must still exist here unless
// forgetView has run.
HintView::~HintView() { clear(); }

engine::Quad* HintView::addGlow(GameTableView& view, double x, double y, double w, double h) {
  auto glow = std::make_unique<engine::Quad>(w, h, GLOW_COLOR);
  glow->setName(GLOW_NAME);
  glow->setAlpha(GLOW_ALPHA);
  glow->setTouchable(false);
  glow->setPosition(x, y);
  return view.add(std::move(glow));
}

void HintView::showRun(GameTableView& view, const std::vector<cards::CardView*>& run, std::size_t toColumn) {
  // Ends the previous hint first, so its cards are unlit and its tweens cannot move the new glow.
  clear();
  if (run.empty()) return;
  for (cards::CardView* card : run) card->select();
  _lit = run;
  const double w = view.layout().cardWidth();
  const double h = view.layout().cardHeight();
  // The run's cards as the view has them, whatever groups they sit in.
  const engine::Rect first = run.front()->getBounds(&view);
  const engine::Rect last = run.back()->getBounds(&view);
  // Spans from the top of the first card to the bottom of the last: tops at 100 and 160 with cards
  // 120 high give 180.
  const double height = last.y + last.height - first.y;
  const std::optional<cards::Point> drop = TableAutomation::dropPoint(view, toColumn);
  // Without a drop point the run stays lit but gets no glow, so isShowing answers false.
  if (!drop) return;
  // The drop point is the centre of the target's top card (or of its empty place); the run
  // lands a step below that card.
  const double step = view.columns()[toColumn]->cardCount() > 0 ? LANDING_STEP * h : 0;
  // Turns the centre into a top left corner. With a card 100 high, a centre at y 300 gives 250,
  // and 285 once the step of 35 is added for a column that has cards.
  const cards::Point to = view.globalToLocal({drop->x - w / 2, drop->y - h / 2 + step});
  const cards::Point from{first.x, first.y};
  _glow = addGlow(view, from.x, from.y, w, height);
  travel(from.x, from.y, to.x, to.y, TRAVELS);
}

// Each pass puts the glow back at the start, waits 0.25 seconds and moves for 0.7. The completion
// call starts the next pass with one less left, so two passes take 1.9 seconds before the fade.
void HintView::travel(double fromX, double fromY, double toX, double toY, int left) {
  engine::Juggler& juggler = _engine.juggler();
  _glow->setPosition(fromX, fromY);
  _glow->setAlpha(GLOW_ALPHA);
  juggler.tween(_glow, TRAVEL_SECONDS, engine::Transition::EaseInOut)
      ->moveTo(toX, toY)
      .setDelay(PAUSE_SECONDS)
      .onComplete([this, fromX, fromY, toX, toY, left] {
        if (left > 1)
          travel(fromX, fromY, toX, toY, left - 1);
        else
          fadeOut();
      });
}

void HintView::showStock(GameTableView& view) {
  clear();
  const engine::Rect r = view.stockPlaceRect();
  const cards::Point at = view.globalToLocal({r.x, r.y});
  _glow = addGlow(view, at.x, at.y, r.width, r.height);
  engine::Juggler& juggler = _engine.juggler();
  auto pulse = std::make_shared<std::function<void(int)>>();
  *pulse = [this, pulse](int left) {
    if (!_glow) return;
    _engine.juggler()
        .tween(_glow, TRAVEL_SECONDS / 2, engine::Transition::EaseInOut)
        ->fadeTo(left % 2 ? GLOW_ALPHA / 4 : GLOW_ALPHA)
        .onComplete([this, pulse, left] {
          if (left > 1)
            (*pulse)(left - 1);
          else
            fadeOut();
        });
  };
  (void)juggler;
  (*pulse)(2 * TRAVELS);
}

void HintView::fadeOut() {
  if (!_glow) return;
  _engine.juggler().tween(_glow, FADE_SECONDS)->fadeTo(0).onComplete([this] { clear(); });
}

void HintView::clear() {
  for (cards::CardView* card : _lit) card->unselect();
  _lit.clear();
  if (!_glow) return;
  engine::Quad* glow = _glow;
  // _glow is emptied and the tweens are removed before the quad leaves its parent, so no tween or
  // completion call is left working on it.
  _glow = nullptr;
  _engine.juggler().removeTweens(glow);
  glow->removeFromParent();
}

void HintView::setMark(GameTableView& view, const std::string& text, std::uint32_t color) {
  if (text.empty()) {
    if (_mark) _mark->removeFromParent();
    _mark = nullptr;
    return;
  }
  if (!_mark) {
    engine::TextFormat format;
    format.font = "Arial";
    format.size = MARK_FONT * view.layout().headerFontSize();
    format.bold = true;
    format.hAlign = engine::HAlign::Right;
    format.vAlign = engine::VAlign::Center;
    const double W = view.layout().stageWidth();
    engine::Engine& e = _engine;
    auto mark = std::make_unique<engine::TextField>(e.text(), e.graphics(), MARK_WIDTH * W,
                                                    view.timeTextView()->height(), text, format);
    mark->setName(MARK_NAME);
    mark->setPixelScale(e.contentScale());
    mark->setTouchable(false);
    mark->setAutoScale(true);
    mark->setPosition(MARK_X * W, 0);
    _mark = view.add(std::move(mark));
  }
  // The controller calls this each frame, so the field is touched only when its text or colour
  // differs.
  if (_mark->text() != text) _mark->setText(text);
  if (_mark->format().color != color) _mark->setColor(color);
}

// Unlike clear, this calls nothing on the cards, the glow or the mark. Emptying _mark makes
// setMark build a new field for the next view.
void HintView::forgetView() {
  _lit.clear();
  if (_glow) _engine.juggler().removeTweens(_glow);
  _glow = nullptr;
  _mark = nullptr;
}

}  // namespace spider::table
