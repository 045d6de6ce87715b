// SPDX-License-Identifier: MIT
// Card face and back images: texture names by suit and rank, textures cached by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Texture.h"

namespace spider::engine {
class AssetManager;
class Image;
}  // namespace spider::engine

namespace spider::game {
class Card;
}

namespace spider::table {

class CardImageHelper {
 public:
  static constexpr std::uint32_t FIRST_BACK = 1;
  static constexpr std::uint32_t LAST_BACK = 4;

  // Images are scaled by `scale`, the table's card scale.
  CardImageHelper(engine::AssetManager& assets, double scale);

  // "card_" + suit word + "_" + rank code: card_hearts_a, card_spades_10, card_clubs_k.
  // Empty for a suit or rank outside the deck.
  static std::string faceTextureName(std::uint32_t suit, std::uint32_t value);
  static std::string faceTextureName(const game::Card& card);
  // "card_back_0" + the number, for backs 1 to 4; empty otherwise.
  static std::string backTextureName(std::uint32_t backNumber);

  // A new image of the card's face.
  std::unique_ptr<engine::Image> faceImage(const game::Card& card);
  // A new image of a card back; a number outside 1 to 4 gives back 1 and a trace line.
  std::unique_ptr<engine::Image> backImage(std::uint32_t backNumber);
  engine::TextureRegion backTexture(std::uint32_t backNumber);
  // A texture from the asset store, fetched once.
  engine::TextureRegion texture(const std::string& name);

  double scale() const { return _scale; }

 private:
  std::unique_ptr<engine::Image> image(const std::string& name);

  engine::AssetManager& _assets;
  double _scale;
  std::unordered_map<std::string, engine::TextureRegion> _cache;
};

}  // namespace spider::table
