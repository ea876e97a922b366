#pragma once
// HintEffect: the marker the hint puts around a card and the cards stacked on
// it. Not pooled: the table keeps one.

#include "engine/SceneObject.h"

namespace engine {
class Sprite;
}
class Card;

class HintEffect : public engine::SceneObject {
 public:
  static constexpr float kBaseHeight = 108;  // one card and a margin, in card-layout units

  explicit HintEffect(std::string name = "HintEffect");
  engine::Sprite* img = nullptr;  // its height follows the stack it marks

  // Shows or hides the marker. (Hides SceneObject::SetActive on purpose: the
  // card form below is the marker's other way of showing.)
  void SetActive(bool _active) { engine::SceneObject::SetActive(_active); }
  // Moves the marker to the card, sizes it for the cards on it and shows it.
  void SetActive(const Card* _card);
  // Height = whole part of (DeckCardGap × cardCount) + 108.
  void ChangeHeight(int cardCount);
};
