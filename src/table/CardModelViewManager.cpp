// SPDX-License-Identifier: MIT
// The two-way map between the cards of the deck and their card views.
#include "table/CardModelViewManager.h"

#include <algorithm>

#include "cards/CardGroupView.h"
#include "cards/CardView.h"
#include "engine/Image.h"
#include "game/Card.h"
#include "table/CardImageHelper.h"

namespace spider::table {

CardModelViewManager::CardModelViewManager(engine::Juggler& juggler, CardImageHelper& images)
    : _juggler(juggler), _images(images) {}

// Views in groups can outlive this object, and their destroy listeners capture this, so the
// listeners must be cleared before the maps go away.
CardModelViewManager::~CardModelViewManager() { dropAll(); }

void CardModelViewManager::dropAll() {
  // Views of an earlier showing may outlive this map in their groups; they must not call
  // back into it.
  for (auto& [view, card] : _modelOfView) const_cast<cards::CardView*>(view)->setDestroyListener(nullptr);
  _modelOfView.clear();
  _viewOfModel.clear();
  // Destroys the views still held here. It comes after the listeners are cleared, so none of these
  // views calls forget() while the maps and this vector are being emptied.
  _unplaced.clear();
}

void CardModelViewManager::init(const std::vector<game::Card*>& deckOfCards) {
  dropAll();
  _unplaced.reserve(deckOfCards.size());
  for (game::Card* card : deckOfCards) {
    // A null or repeated card gets no second view: a deck of A, A, null, B ends with two views and
    // size() 2.
    if (card == nullptr || _viewOfModel.count(card) != 0) continue;
    auto view = std::make_unique<cards::CardView>(_juggler, _images.backImage(INITIAL_BACK));
    view->setFrontImage(_images.faceImage(*card));
    view->setDestroyListener([this](cards::CardView* dying) { forget(dying); });
    // Both maps take the raw pointer before the move below, because view is null after it.
    _modelOfView.emplace(view.get(), card);
    _viewOfModel.emplace(card, view.get());
    _unplaced.push_back(std::move(view));
  }
}

// Runs from a view's destroy listener. The pointer serves only as a map key here, so the dying
// view is not touched.
void CardModelViewManager::forget(cards::CardView* view) {
  const auto found = _modelOfView.find(view);
  if (found == _modelOfView.end()) return;
  const auto back = _viewOfModel.find(found->second);
  // The card's entry goes only when it still names this view, so an entry naming another view
  // would stay.
  if (back != _viewOfModel.end() && back->second == view) _viewOfModel.erase(back);
  _modelOfView.erase(found);
}

game::Card* CardModelViewManager::modelOfView(const cards::CardView* view) const {
  const auto found = _modelOfView.find(view);
  return found == _modelOfView.end() ? nullptr : found->second;
}

cards::CardView* CardModelViewManager::viewOfModel(const game::Card* card) const {
  const auto found = _viewOfModel.find(card);
  return found == _viewOfModel.end() ? nullptr : found->second;
}

// The result is as long as the input, so the two lists can be walked by the same index.
std::vector<cards::CardView*> CardModelViewManager::getCardViewsOfModels(
    const std::vector<game::Card*>& cards) const {
  std::vector<cards::CardView*> views;
  views.reserve(cards.size());
  for (const game::Card* card : cards) views.push_back(viewOfModel(card));
  return views;
}

std::vector<game::Card*> CardModelViewManager::getModelsOfViews(
    const std::vector<cards::CardView*>& views) const {
  std::vector<game::Card*> models;
  models.reserve(views.size());
  for (const cards::CardView* view : views) models.push_back(modelOfView(view));
  return models;
}

// Changes only views that exist now. A later init() builds its views with INITIAL_BACK again, so
// the texture has to be set anew after it.
void CardModelViewManager::updateBackCardTexture(const engine::TextureRegion& backCardTexture) {
  for (auto& [view, card] : _modelOfView) view->backImage()->setTexture(backCardTexture);
}

// Only ownership changes hands: the view stays in both maps and keeps its listener, so lookups
// work while it moves between groups.
std::unique_ptr<cards::CardView> CardModelViewManager::takeView(cards::CardView* view) {
  if (view == nullptr || _modelOfView.count(view) == 0) return nullptr;
  if (cards::CardGroupView* group = view->parentCardGroupView()) return group->remove(view);
  const auto found = std::find_if(_unplaced.begin(), _unplaced.end(),
                                  [view](const auto& held) { return held.get() == view; });
  if (found == _unplaced.end()) return nullptr;
  // The owner is moved out first, so that erase() removes an empty pointer and not the view
  // itself.
  std::unique_ptr<cards::CardView> owned = std::move(*found);
  _unplaced.erase(found);
  return owned;
}

}  // namespace spider::table
