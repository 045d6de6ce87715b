// SPDX-License-Identifier: MIT
// Card views follow the model.
#include "table/TableViewSync.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/Trace.h"
#include "cards/CardGroupView.h"
#include "cards/CardView.h"
#include "game/GameState.h"
#include "table/GameTableView.h"

namespace spider::table {

using cards::CardGroupView;
using cards::CardView;
using game::Card;

namespace {
// The face a view shows or is turning to.
bool aimsFaceUp(const CardView& view) {
  // A view in the middle of a turn still shows its old side, so the side it is turning to decides.
  // An animation whose target is CARD_FACE_SAME falls through to the side shown now.
  if (view.isAnimating() && view.targetFacing() != cards::CARD_FACE_SAME)
    return view.targetFacing() == cards::CARD_FACE_UP;
  return view.isFrontShown();
}
}  // namespace

// Lists the cards a pile should show, taken from the model and then corrected for the pending
// runs: they are added back to their column and left out of the foundations. The index is not used
// for the stock; for the other kinds it must be a valid position in the state's columns or
// foundations.
std::vector<Card*> TableViewSync::wantedCards(PileKind kind, std::size_t index,
                                              const std::vector<PendingRun>& pending) const {
  std::vector<Card*> want;
  switch (kind) {
    case PileKind::Stock:
      return _state.stockCards();
    case PileKind::Column:
      want = _state.columns()[index]->cards();
      // The run goes after the column's own cards, so it ends up on top. A column with 4 cards in
      // the model and a pending run of 13 wants 17.
      for (const PendingRun& p : pending)
        if (p.column == index) want.insert(want.end(), p.cards.begin(), p.cards.end());
      return want;
    case PileKind::Foundation:
      want = _state.foundations()[index]->cards();
      // Cards are removed by pointer, whichever foundation is asked for, and p.foundation is not
      // read. A foundation without these cards keeps its list unchanged.
      for (const PendingRun& p : pending)
        for (Card* c : p.cards) want.erase(std::remove(want.begin(), want.end(), c), want.end());
      return want;
  }
  return want;
}

// Changes nothing; it compares each group with the same lists that sync works towards, by count
// first and then view by view.
bool TableViewSync::matches(GameTableView& view, const std::vector<PendingRun>& pending) const {
  CardModelViewManager& views = view.cardViews();
  auto same = [&](const CardGroupView* group, const std::vector<Card*>& want) {
    if (group->cardCount() != want.size()) return false;
    // The null test is needed as well: a card without a view and an empty slot would otherwise
    // compare equal.
    for (std::size_t i = 0; i < want.size(); ++i)
      if (group->getCard(i) != views.viewOfModel(want[i]) || group->getCard(i) == nullptr) return false;
    return true;
  };
  if (!same(view.stock(), wantedCards(PileKind::Stock, 0, pending))) return false;
  for (std::size_t i = 0; i < view.columns().size(); ++i)
    if (!same(view.columns()[i], wantedCards(PileKind::Column, i, pending))) return false;
  for (std::size_t i = 0; i < view.foundations().size(); ++i)
    if (!same(view.foundations()[i], wantedCards(PileKind::Foundation, i, pending))) return false;
  return true;
}

// Works in three passes over all piles: loosen the views that are out of place, insert them where
// they belong, then animate the changed piles. Loosening must finish for every pile first, because
// a view wanted by an early pile may still sit in a later one.
void TableViewSync::sync(GameTableView& view, const std::vector<PendingRun>& pending, bool dealStagger) const {
  CardModelViewManager& views = view.cardViews();
  struct Pile {
    PileKind kind;
    std::size_t index;
    CardGroupView* group;
    std::vector<Card*> want;
    std::size_t keep = 0;  // cards already in place at the bottom
    bool changed = false;
  };
  std::vector<Pile> piles;
  piles.push_back({PileKind::Stock, 0, view.stock(), wantedCards(PileKind::Stock, 0, pending)});
  for (std::size_t i = 0; i < view.columns().size(); ++i)
    piles.push_back({PileKind::Column, i, view.columns()[i], wantedCards(PileKind::Column, i, pending)});
  for (std::size_t i = 0; i < view.foundations().size(); ++i)
    piles.push_back({PileKind::Foundation, i, view.foundations()[i], wantedCards(PileKind::Foundation, i, pending)});

  // Take out every view above the first one out of place, keeping its place on screen.
  std::vector<std::unique_ptr<CardView>> loose;
  for (Pile& pile : piles) {
    const std::size_t count = pile.group->cardCount();
    // Finds the longest run from the bottom that already fits. With views A B C D and wanted cards
    // A B D, keep stops at 2, so C and D come out and D goes back in.
    while (pile.keep < count && pile.keep < pile.want.size() &&
           pile.group->getCard(pile.keep) == views.viewOfModel(pile.want[pile.keep]))
      ++pile.keep;
    pile.changed = pile.keep != count || pile.keep != pile.want.size();
    // Goes from the top down so that the lower indices stay valid. With count 4 and keep 2 it
    // removes 3, then 2; an empty group removes nothing.
    for (std::size_t i = count; i-- > pile.keep;) loose.push_back(pile.group->removeAt(static_cast<int>(i)));
    // A pile with the right cards may still show a wrong face. Foundation cards must be face up,
    // stock cards face down, and column cards follow the model.
    for (std::size_t i = 0; i < pile.keep && !pile.changed; ++i) {
      const CardView* v = pile.group->getCard(i);
      const bool up = pile.kind == PileKind::Foundation || (pile.kind == PileKind::Column && pile.want[i]->isFaceUp());
      if (aimsFaceUp(*v) != up) pile.changed = true;
    }
  }
  // Put them where the model has their cards.
  for (Pile& pile : piles) {
    for (std::size_t i = pile.keep; i < pile.want.size(); ++i) {
      CardView* v = views.viewOfModel(pile.want[i]);
      // A card without a view is skipped, and matches then answers false for its pile.
      if (v == nullptr) continue;
      auto found = std::find_if(loose.begin(), loose.end(), [v](const auto& l) { return l.get() == v; });
      std::unique_ptr<CardView> owned;
      if (found != loose.end()) {
        owned = std::move(*found);
        loose.erase(found);
      } else {
        owned = views.takeView(v);  // a view not placed yet
      }
      if (owned) pile.group->insert(std::move(owned));
    }
  }
  // The views still loose belong to no wanted card. Clearing the list destroys them, as it is
  // their owner by now.
  if (!loose.empty()) trace("game table view mediator: " + std::to_string(loose.size()) + " card views match no pile");
  loose.clear();

  // The delay grows with the column's index, so column 5 starts 0.2 of an animation period after
  // column 0. Unchanged columns leave their time slot empty.
  const double stagger = dealStagger ? DEAL_STAGGER * view.animationDuration() : 0;
  for (const Pile& pile : piles) {
    if (!pile.changed) continue;
    switch (pile.kind) {
      case PileKind::Stock:
        view.animateStock(true);
        break;
      case PileKind::Column:
        view.animateColumn(pile.index, stagger * static_cast<double>(pile.index));
        break;
      case PileKind::Foundation:
        view.animateFoundation(pile.index);
        break;
    }
  }
}

}  // namespace spider::table
