// SPDX-License-Identifier: MIT
// Card face and back images: texture names by suit and rank, textures cached by name.
#include "table/CardImageHelper.h"

#include "base/Trace.h"
#include "engine/AssetManager.h"
#include "engine/Image.h"
#include "game/Card.h"

namespace spider::table {

namespace {
// Turns a card's suit and rank, or a back's number, into a texture name and then into a texture or
// a scaled image. The name builders are static and answer an empty string for values they do not
// know. Textures are fetched from the asset manager on first use and kept by name, so the face and
// back paths share one cache.
const char* suitWord(std::uint32_t suit) {
  switch (suit) {
    case game::Suit::HEARTS: return "hearts";
    case game::Suit::SPADES: return "spades";
    case game::Suit::DIAMONDS: return "diamonds";
    case game::Suit::CLUBS: return "clubs";
    default: return nullptr;
  }
}

std::string rankCode(std::uint32_t value) {
  switch (value) {
    case game::Value::ACE: return "a";
    case game::Value::JACK: return "j";
    case game::Value::QUEEN: return "q";
    case game::Value::KING: return "k";
    default:
      // Ace and the court cards have been picked out above, so only the plain numbers are printed
      // as digits.
      if (value >= game::Value::TWO && value <= game::Value::TEN) return std::to_string(value);
      return {};
  }
}
}  // namespace

std::string CardImageHelper::faceTextureName(std::uint32_t suit, std::uint32_t value) {
  const char* word = suitWord(suit);
  const std::string rank = rankCode(value);
  // Both parts must be known, or there is no name: the queen of hearts gives card_hearts_q.
  if (word == nullptr || rank.empty()) return {};
  return std::string("card_") + word + "_" + rank;
}

std::string CardImageHelper::faceTextureName(const game::Card& card) {
  return faceTextureName(card.suit(), card.value());
}

std::string CardImageHelper::backTextureName(std::uint32_t backNumber) {
  if (backNumber < FIRST_BACK || backNumber > LAST_BACK) return {};
  // The fixed 0 suits one-digit numbers only: back 3 gives card_back_03.
  return "card_back_0" + std::to_string(backNumber);
}

CardImageHelper::CardImageHelper(engine::AssetManager& assets, double scale)
    : _assets(assets), _scale(scale) {}

engine::TextureRegion CardImageHelper::texture(const std::string& name) {
  const auto found = _cache.find(name);
  if (found != _cache.end()) return found->second;
  // emplace returns the place of the new entry, so the stored region is answered without a second
  // search.
  return _cache.emplace(name, _assets.getTexture(name)).first->second;
}

std::unique_ptr<engine::Image> CardImageHelper::image(const std::string& name) {
  auto image = std::make_unique<engine::Image>(texture(name));
  // The scale belongs to each image; the cached region stays unscaled, so callers that take a bare
  // texture do their own scaling.
  image->setScale(_scale);
  return image;
}

std::unique_ptr<engine::Image> CardImageHelper::faceImage(const game::Card& card) {
  return image(faceTextureName(card));
}

engine::TextureRegion CardImageHelper::backTexture(std::uint32_t backNumber) {
  std::string name = backTextureName(backNumber);
  // An unknown number falls back to the first back, so the table still has a back to draw.
  if (name.empty()) {
    trace("card image helper: no card back " + std::to_string(backNumber) + ", showing back 1");
    name = backTextureName(FIRST_BACK);
  }
  return texture(name);
}

std::unique_ptr<engine::Image> CardImageHelper::backImage(std::uint32_t backNumber) {
  auto image = std::make_unique<engine::Image>(backTexture(backNumber));
  image->setScale(_scale);
  return image;
}

}  // namespace spider::table
