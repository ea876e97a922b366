#pragma once
// CharacterManager: the cats and the priest. Only what the start-up and the
// screen saver call so far (the characters' own work fills it in): there are
// no cats yet, so the random draw answers none.

#include <vector>

#include "engine/SceneObject.h"

class CharacterManager : public engine::SceneObject {
 public:
  CharacterManager() : engine::SceneObject("CharacterManager") {}
  bool priest = false;
  bool freeHeart = false;

  void Init() {}
  void Clear() {
    priest = false;
    freeHeart = false;
  }
  void CreatePriest(int /*_index*/) { priest = true; }
  void StartFreeHeart() { freeHeart = true; }
  // Up to `_count` island cats at random, as scene objects.
  std::vector<engine::SceneObject*> GetRandomNormalCats(int /*_count*/) { return {}; }
};
