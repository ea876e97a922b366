// A warm save builds its texts and its file image in kept buffers: the frame
// that carries out a requested save allocates nothing, whether the file is
// written on the frame's thread or by the store's writer thread.

#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "data/LocalDataManager.h"
#include "data/PlayerData.h"
#include "support/EngineFixture.h"

namespace {

class SaveAllocationTest : public testsupport::EngineFixture {};

TEST_F(SaveAllocationTest, AWarmRequestedSaveAllocatesNothing) {
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "writer thread" : "frame's thread");
    engine().settings().SetBool("workers.synchronous", !background);
    PlayerData player;
    player.LoadPlayerData();
    for (int i = 0; i < 80; ++i) player.AddHistory(CardHistory(EField::Bag, i, EField::Top_1, i % 13, i % 2 == 0));
    LocalDataManager& store = LocalDataManager::instance();
    store.SetGameHooks({.PauseSave = [&player] { player.SavePlayerData(); }});
    auto saveFrame = [&](int i) {
      player.CardData.point = i;  // every save changes something, so every one is written
      player.GetNormalCatData().assign(static_cast<size_t>(i % 5 + 1), i % 60);
      store.RequestSave();
      Step();
    };
    for (int i = 0; i < 5; ++i) saveFrame(i);  // the buffers grow to the store's size
    engine().prefs().WaitForWrites();
    const int64_t before = heap::Allocations();
    for (int i = 5; i < 25; ++i) saveFrame(i);
    engine().prefs().WaitForWrites();
    EXPECT_EQ(heap::Allocations() - before, 0) << "allocations in 20 warm save frames";
    EXPECT_FALSE(store.IsSaveDue());
    EXPECT_EQ(engine().prefs().problem(), "");
    store.SetGameHooks({});
  }
}

}  // namespace
