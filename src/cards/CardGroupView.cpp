// SPDX-License-Identifier: MIT
// An ordered stack of card views (a column, the stock, a foundation): owns them, hit-tests
// touches against them and runs one animation over all of them.
#include "cards/CardGroupView.h"

#include <algorithm>

#include "cards/CardView.h"
#include "cards/IAnimationType.h"
#include "engine/Quad.h"

namespace spider::cards {

namespace {
// Whether `upper` hides `lower` completely: both at rest, opaque and on the same spot
// (every card face and back has the same outline). A full foundation is thirteen cards on
// one spot; only its top card needs drawing.
bool hides(const CardView& upper, const CardView& lower) {
  const auto atRest = [](const CardView& c) {
    return c.visible() && c.alpha() >= 1 && c.scaleX() == c.restScaleX() && c.scaleY() == c.restScaleY();
  };
  return atRest(upper) && atRest(lower) && upper.x() == lower.x() && upper.y() == lower.y() &&
         upper.rotation() == lower.rotation() && upper.boundingBox().width == lower.boundingBox().width &&
         upper.boundingBox().height == lower.boundingBox().height;
}

// The stack of card views: draws bottom to top, leaving out cards that the next one hides.
class CardStack : public engine::Container {
 public:
  void render(engine::RenderContext& ctx, const engine::Matrix& toOutput, double alpha) override {
    const int n = numChildren();
    for (int i = 0; i < n; ++i) {
      auto* card = static_cast<CardView*>(childAt(i));
      if (!card->visible() || card->alpha() <= 0) continue;
      if (i + 1 < n && hides(*static_cast<CardView*>(childAt(i + 1)), *card)) continue;
      card->render(ctx, card->transformationMatrix().then(toOutput), alpha * card->alpha());
    }
  }
};
}  // namespace

CardGroupView::CardGroupView(double maxWidth, double maxHeight)
    : _maxWidth(maxWidth), _maxHeight(maxHeight) {
  // Added first: always beneath the cards and always part of the group's bounds.
  auto outline = std::make_unique<engine::Quad>(maxWidth, maxHeight, OUTLINE_COLOR);
  outline->setVisible(false);
  outline->setTouchable(false);
  _outline = add(std::move(outline));
  _cardContainer = add(std::make_unique<CardStack>());
}

CardGroupView::~CardGroupView() {
  // The cards die with the container; none may call back into a half-destroyed group.
  for (CardView* card : cards()) {
    card->setOnAnimationDoneDelegate(nullptr);
    card->setParentCardGroupView(nullptr);
  }
}

void CardGroupView::setMaxWidth(double v) {
  _maxWidth = v;
  _outline->setSize(_maxWidth, _maxHeight);
}

void CardGroupView::setMaxHeight(double v) {
  _maxHeight = v;
  _outline->setSize(_maxWidth, _maxHeight);
}

bool CardGroupView::containsPoint(const CardGroupView& group, Point point) {
  return group.getArea().contains(point);
}

Rect CardGroupView::getArea() const {
  const Rect bounds = getBounds(parent());
  return {x(), y(), std::max(bounds.width, _maxWidth), std::max(bounds.height, _maxHeight)};
}

CardView* CardGroupView::insert(std::unique_ptr<CardView> card, int position) {
  if (!card) return nullptr;
  const Point local = _cardContainer->globalToLocal({card->x(), card->y()});
  card->setPosition(local.x, local.y);
  card->setParentCardGroupView(this);
  CardView* raw = card.get();
  const int index = position < 0 ? _cardContainer->numChildren() : position;
  _cardContainer->addChildAt(std::move(card), index);
  return raw;
}

std::unique_ptr<CardView> CardGroupView::removeAt(int index) {
  CardView* card = index >= 0 ? getCard(static_cast<std::size_t>(index)) : nullptr;
  if (card == nullptr) return nullptr;
  // A tween still running would keep moving the card in this group's coordinates after
  // it left; stopping it keeps the card exactly where it is on the screen.
  card->stopAnimation();
  card->setOnAnimationDoneDelegate(nullptr);
  card->setParentCardGroupView(nullptr);
  const Point stagePoint = _cardContainer->localToGlobal({card->x(), card->y()});
  std::unique_ptr<engine::DisplayObject> owned = _cardContainer->removeChildAt(index);
  if (!owned) return nullptr;
  card->setPosition(stagePoint.x, stagePoint.y);
  const auto running = std::find(_running.begin(), _running.end(), card);
  if (running != _running.end()) {
    _running.erase(running);
    finishIfNothingRuns();
  }
  return std::unique_ptr<CardView>(static_cast<CardView*>(owned.release()));
}

std::unique_ptr<CardView> CardGroupView::remove(CardView* card) {
  const int index = getCardIndex(card);
  return index < 0 ? nullptr : removeAt(index);
}

std::unique_ptr<CardView> CardGroupView::removeLast() {
  return removeAt(static_cast<int>(cardCount()) - 1);
}

void CardGroupView::removeAll() {
  for (CardView* card : cards()) {
    card->setOnAnimationDoneDelegate(nullptr);
    card->setParentCardGroupView(nullptr);
  }
  _running.clear();
  _cardContainer->removeChildren();
}

void CardGroupView::bringToFront(CardView* card) {
  _cardContainer->setChildIndex(card, _cardContainer->numChildren() - 1);
}

void CardGroupView::sendToBack(CardView* card) { _cardContainer->setChildIndex(card, 0); }

CardView* CardGroupView::getCard(std::size_t index) const {
  return static_cast<CardView*>(_cardContainer->childAt(static_cast<int>(index)));
}

int CardGroupView::getCardIndex(const CardView* card) const {
  return card == nullptr ? -1 : _cardContainer->childIndex(card);
}

std::size_t CardGroupView::cardCount() const {
  return static_cast<std::size_t>(_cardContainer->numChildren());
}

std::vector<CardView*> CardGroupView::cards() const {
  std::vector<CardView*> out;
  out.reserve(cardCount());
  for (std::size_t i = 0; i < cardCount(); ++i) out.push_back(getCard(i));
  return out;
}

CardView* CardGroupView::getTouchedCardView(Point stagePoint) const {
  const Point local = _cardContainer->globalToLocal(stagePoint);
  for (std::size_t i = cardCount(); i-- > 0;) {
    CardView* card = getCard(i);
    if (card->containsPoint(local)) return card;
  }
  return nullptr;
}

std::vector<CardView*> CardGroupView::getCardViewsBelow(Point stagePoint) const {
  const int touched = getCardIndex(getTouchedCardView(stagePoint));
  if (touched < 0) return {};
  std::vector<CardView*> out;
  for (std::size_t i = static_cast<std::size_t>(touched); i < cardCount(); ++i)
    out.push_back(getCard(i));
  return out;
}

std::optional<Point> CardGroupView::visiblePointOfCard(std::size_t index) const {
  const CardView* card = getCard(index);
  if (card == nullptr) return std::nullopt;
  const Rect box = card->boundingBox();
  double bottom = box.bottom();
  // Cards above may cover the lower part of this one; stop at the first that does.
  for (std::size_t i = index + 1; i < cardCount(); ++i) {
    const Rect above = getCard(i)->boundingBox();
    const bool overlaps = above.x < box.right() && above.right() > box.x && above.bottom() > box.y;
    if (overlaps) bottom = std::min(bottom, above.y);
  }
  if (bottom <= box.y) return std::nullopt;
  return _cardContainer->localToGlobal({box.x + box.width * 0.5, (box.y + bottom) * 0.5});
}

std::vector<CardAnimationParams> CardGroupView::getAnimationParams(
    const IAnimationType& type) const {
  return type.animate(*this);
}

double CardGroupView::invokeAnimations(const std::vector<CardAnimationParams>& params,
                                       AnimationCallback callback, std::any data) {
  _callback = std::move(callback);
  _data = std::move(data);
  const std::vector<CardView*> all = cards();
  const std::size_t animated = std::min(all.size(), params.size());
  // Every card is registered before any starts: a card that finishes at once must not
  // look like the last one.
  _running.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(animated));
  for (CardView* card : _running)
    card->setOnAnimationDoneDelegate([this, card] { onCardAnimationDone(card); });
  for (std::size_t i = 0; i < animated; ++i) all[i]->animate(params[i]);
  finishIfNothingRuns();
  return getAnimationsDuration(params);
}

double CardGroupView::animate(const IAnimationType& type, AnimationCallback callback,
                              std::any data) {
  return invokeAnimations(getAnimationParams(type), std::move(callback), std::move(data));
}

double CardGroupView::getAnimationsDuration(const std::vector<CardAnimationParams>& params) const {
  double longest = 0;
  const std::size_t n = std::min(params.size(), cardCount());
  for (std::size_t i = 0; i < n; ++i) longest = std::max(longest, params[i].duration());
  return longest;
}

int CardGroupView::executeOnCards(const std::function<bool(CardView&)>& fn) const {
  for (std::size_t i = 0; i < cardCount(); ++i)
    if (fn(*getCard(i))) return static_cast<int>(i);
  return -1;
}

void CardGroupView::setDebug(bool on) { _outline->setVisible(on); }

void CardGroupView::setDebugColor(engine::Color color) { _outline->setColor(color); }

void CardGroupView::onCardAnimationDone(CardView* card) {
  const auto it = std::find(_running.begin(), _running.end(), card);
  if (it == _running.end()) return;
  _running.erase(it);
  finishIfNothingRuns();
}

void CardGroupView::finishIfNothingRuns() {
  if (!_running.empty() || !_callback) return;
  AnimationCallback callback = std::move(_callback);
  std::any data = std::move(_data);
  _callback = nullptr;
  callback(data);
}

}  // namespace spider::cards
