// SPDX-License-Identifier: MIT
// An ordered stack of card views (a column, the stock, a foundation): owns them, hit-tests
// touches against them and runs one animation over all of them.
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "cards/CardAnimationParams.h"
#include "cards/CardGeometry.h"
#include "engine/Container.h"

namespace spider::engine {
class Quad;
}

namespace spider::cards {

class CardView;
class IAnimationType;

// Cards are positioned in the group's coordinates, whose origin is its top-left corner;
// index 0 is the bottom card. Moving a card between groups keeps it where it is on the
// screen until the new group is animated.
class CardGroupView : public engine::Container {
 public:
  using AnimationCallback = std::function<void(const std::any& data)>;
  static constexpr engine::Color OUTLINE_COLOR = 0xFFFFFF;

  explicit CardGroupView(double maxWidth = 0, double maxHeight = 0);
  ~CardGroupView() override;

  // The size that the group's touch area has at least.
  double maxWidth() const { return _maxWidth; }
  double maxHeight() const { return _maxHeight; }
  void setMaxWidth(double v);
  void setMaxHeight(double v);

  // Whether a point (in the coordinates of the group's parent) lies inside or on the edge
  // of the group's area.
  static bool containsPoint(const CardGroupView& group, Point point);
  // Top-left at the group's position; as wide and tall as the group's bounds (outline and
  // every card, wherever it is now), but at least max width by max height.
  Rect getArea() const;

  // Takes the card; its position is read as a stage position and kept on screen. A
  // negative position puts it on top.
  CardView* insert(std::unique_ptr<CardView> card, int position = -1);
  // Hands a card back with its position turned into a stage position; null (and nothing
  // changed) when there is no such card.
  std::unique_ptr<CardView> removeAt(int index);
  std::unique_ptr<CardView> remove(CardView* card);
  std::unique_ptr<CardView> removeLast();
  // Destroys every card.
  void removeAll();
  void bringToFront(CardView* card);
  void sendToBack(CardView* card);

  CardView* getCard(std::size_t index) const;
  int getCardIndex(const CardView* card) const;  // -1 when absent
  std::size_t cardCount() const;
  std::vector<CardView*> cards() const;

  // The upper card under a stage point, or null.
  CardView* getTouchedCardView(Point stagePoint) const;
  // The touched card and every card above it, bottom to top; empty when none is touched.
  std::vector<CardView*> getCardViewsBelow(Point stagePoint) const;
  // A stage point where a tap reaches card `index` and no card above it: the middle of
  // the strip the next card leaves uncovered (the whole card for the top one). None when
  // there is no such card or it is covered entirely.
  std::optional<Point> visiblePointOfCard(std::size_t index) const;

  std::vector<CardAnimationParams> getAnimationParams(const IAnimationType& type) const;
  // Animates card i to params[i] (extra entries ignored) and calls the callback once every
  // animated card has finished; at once for an empty group. Returns the longest duration.
  double invokeAnimations(const std::vector<CardAnimationParams>& params,
                          AnimationCallback callback = nullptr, std::any data = {});
  double animate(const IAnimationType& type, AnimationCallback callback = nullptr,
                 std::any data = {});
  // The largest duration among the entries that belong to a card; delays not added.
  double getAnimationsDuration(const std::vector<CardAnimationParams>& params) const;

  // The index of the first card, bottom up, for which fn answers true; -1 when none does.
  int executeOnCards(const std::function<bool(CardView&)>& fn) const;

  // Shows the outline of the max size (layout debugging).
  void setDebug(bool on);
  void setDebugColor(engine::Color color);

 private:
  void onCardAnimationDone(CardView* card);
  void finishIfNothingRuns();

  double _maxWidth;
  double _maxHeight;
  engine::Quad* _outline = nullptr;
  engine::Container* _cardContainer = nullptr;
  AnimationCallback _callback;
  std::any _data;
  // Cards of the running group animation that have not finished yet.
  std::vector<CardView*> _running;
};

}  // namespace spider::cards
