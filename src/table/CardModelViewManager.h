// SPDX-License-Identifier: MIT
// The two-way map between the cards of the deck and their card views.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Texture.h"

namespace spider::engine {
class Juggler;
}
namespace spider::game {
class Card;
}
namespace spider::cards {
class CardView;
}

namespace spider::table {

class CardImageHelper;

// Made fresh views for every showing of the play screen. A view belongs to the group that
// holds it; views not put in a group yet are held here. A view that the display tree
// destroys leaves both maps.
class CardModelViewManager {
 public:
  // The back every new view shows, whatever the preference (the table applies it later).
  static constexpr std::uint32_t INITIAL_BACK = 1;

  CardModelViewManager(engine::Juggler& juggler, CardImageHelper& images);
  ~CardModelViewManager();
  CardModelViewManager(const CardModelViewManager&) = delete;
  CardModelViewManager& operator=(const CardModelViewManager&) = delete;

  // New maps and, for every card of the deck in deck order, a new face-down view with
  // back 1 and the card's face.
  void init(const std::vector<game::Card*>& deckOfCards);

  game::Card* modelOfView(const cards::CardView* view) const;
  cards::CardView* viewOfModel(const game::Card* card) const;
  // The views of the given cards, in the same order (null for a card without a view).
  std::vector<cards::CardView*> getCardViewsOfModels(const std::vector<game::Card*>& cards) const;
  std::vector<game::Card*> getModelsOfViews(const std::vector<cards::CardView*>& views) const;
  // Sets the back texture of every view (the card-back preference).
  void updateBackCardTexture(const engine::TextureRegion& backCardTexture);
  std::size_t size() const { return _viewOfModel.size(); }

  // Hands a view over for insertion into a group: out of the group that holds it (its
  // position turned into a stage position) or out of the views not placed yet. Null when
  // the view is neither.
  std::unique_ptr<cards::CardView> takeView(cards::CardView* view);

 private:
  void forget(cards::CardView* view);
  void dropAll();

  engine::Juggler& _juggler;
  CardImageHelper& _images;
  std::unordered_map<const cards::CardView*, game::Card*> _modelOfView;
  std::unordered_map<const game::Card*, cards::CardView*> _viewOfModel;
  std::vector<std::unique_ptr<cards::CardView>> _unplaced;
};

}  // namespace spider::table
