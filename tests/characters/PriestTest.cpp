// The priest stands on and walks to places of open land only: a place of a
// later development step lies under fog until that step.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CharacterTestSupport.h"
#include "characters/Priest.h"
#include "island/MapManager.h"
#include "island/PriestNode.h"

namespace {

using cattest::IslandLife;

TEST_F(IslandLife, ThePriestKeepsToThePlacesOfOpenLand) {
  // The chain: the beach from the start, the meadow from step 4, the forest from 10, the hill from 13.
  BootAt(5);
  Priest& priest = *chars().priest;
  ASSERT_EQ(map().GetPriestNodes().size(), 4u) << "the whole chain, open or not";
  const std::set<std::string> open = {"priestBeach", "priestMeadow"};
  std::set<std::string> stood, walkedTo;
  for (int i = 0; i < 40; ++i) {
    priest.Born(-1);  // a start on a place drawn at random
    ASSERT_TRUE(priest.curNode);
    stood.insert(priest.curNode->name());
    for (int k = 0; k < 4; ++k) {
      PriestNode* next = priest.GetNextNode();
      ASSERT_TRUE(next);
      walkedTo.insert(next->name());
      priest.curNode = next;
    }
  }
  EXPECT_EQ(stood, open) << "starts on both open places, never under fog";
  EXPECT_EQ(walkedTo, open) << "walks between them, never into fog";
}

}  // namespace
