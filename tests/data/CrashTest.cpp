// A child process saves every record and flushes, frame after frame, and is
// killed with SIGKILL at a random moment; each time the store that the next
// run opens holds the state of the last finished flush or of the one under
// way, whole, never a mixture or a broken file. SI_CRASH_KILLS sets how many
// kills (the longer run by hand).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "data/DataString.h"
#include "data/LocalDataManager.h"
#include "data/PlayerData.h"
#include "support/EngineFixture.h"
#include "support/KillChild.h"

namespace {

using Key = LocalDataManager::Key;

// Every record carries the generation number g, so a mixture of two flushes shows.
void MarkGeneration(PlayerData& p, int64_t g) {
  p.Data.Wins = static_cast<int32_t>(g);
  p.Currency.assign(7, CurrencyData());
  p.Currency[0].TotalCount = g;
  p.CardData.point = g;
  p.CardData.deck.assign(static_cast<size_t>(g % 53), CardData(ECard::H_7));  // the file's size changes too
  p.HistoryList.assign(static_cast<size_t>(g % 40 + 1),
                       CardHistory(EField::Bag, static_cast<int32_t>(g), EField::Top_1, 0, false));
  p.catData.changeTime = static_cast<uint64_t>(g);
  p.ADReward.assign(1, ADRewardData(EProduct::ad_heart));
  p.ADReward[0].time = g;
  p.decoData.tablo.assign(1, static_cast<ECardTablo>(g % 12));
  p.freeCatHeart.lastTime = g;
  p.loginData.TotalFishs = g;
  p.LandList.assign(1, LandData(ELand::Land1, static_cast<int32_t>(g)));
}

// The generation every record of the store holds; none when they disagree or
// one cannot be read; 0 for an empty store.
std::optional<int64_t> StoredGeneration(const engine::PreferenceStore& store) {
  auto read = [&](Key key, auto& value) {
    auto text = store.GetString(LocalDataManager::KeyName(key));
    if (!text) return false;
    auto loaded = GameDefine::StringToData<std::decay_t<decltype(value)>>(*text);
    if (!loaded) return false;
    value = *loaded;
    return true;
  };
  PlayerData p;
  if (!store.HasKey("Basic")) return 0;
  if (!read(Key::Basic, p.Data) || !read(Key::Currency, p.Currency) || !read(Key::CardData, p.CardData) ||
      !read(Key::History, p.HistoryList) || !read(Key::Cat, p.catData) || !read(Key::ADReward, p.ADReward) ||
      !read(Key::Deco, p.decoData) || !read(Key::FreeHeart, p.freeCatHeart) || !read(Key::Login, p.loginData) ||
      !read(Key::Land, p.LandList))
    return std::nullopt;
  const int64_t g = p.Data.Wins;
  PlayerData expected;
  MarkGeneration(expected, g);
  const bool whole =
      p.Currency == expected.Currency && p.CardData == expected.CardData && p.HistoryList == expected.HistoryList &&
      p.catData == expected.catData && p.ADReward == expected.ADReward && p.decoData == expected.decoData &&
      p.freeCatHeart == expected.freeCatHeart && p.loginData == expected.loginData && p.LandList == expected.LandList;
  if (!whole) return std::nullopt;
  return g;
}

class CrashTest : public testsupport::EngineFixture {
 protected:
  // The child: continue from the stored generation; after each flush report it.
  [[noreturn]] void SaveForever(int reportFd, int64_t from, bool background) {
    // In the background the writer thread writes each frame's image, as in the game.
    engine().settings().SetBool("workers.synchronous", !background);
    engine().prefs().Open(dataDir());
    PlayerData p;
    for (int64_t g = from + 1; g < from + 1000000; ++g) {
      MarkGeneration(p, g);
      p.SavePlayerData();
      Step();  // the end-of-frame flush
      if (write(reportFd, &g, sizeof g) != sizeof g) break;
    }
    _exit(0);
  }

  // Kills `kills` children; the store each leaves is whole, and with the
  // flush on the frame's own thread it is the last finished flush or the one
  // under way; with the writer thread it may be an earlier image, never one
  // older than what the previous child left.
  void KillSavingChildren(int kills, bool background);
};

TEST_F(CrashTest, AKillAtAnyMomentLeavesTheOldOrTheNewStateWhole) {
  const char* env = std::getenv("SI_CRASH_KILLS");
  KillSavingChildren(env ? std::atoi(env) : 60, false);
}

TEST_F(CrashTest, AKillWhileTheWriterThreadWritesLeavesAWholeStateNoOlderThanBefore) {
  const char* env = std::getenv("SI_CRASH_KILLS");
  KillSavingChildren(env ? std::atoi(env) : 30, true);
}

void CrashTest::KillSavingChildren(int kills, bool background) {
  LocalDataManager::instance();  // created before forking, so the child has it
  int64_t stored = 0;
  int64_t flushesSeen = 0;
  int killsInsideAWrite = 0;  // a temporary file was left behind
  // On a loaded machine a child's start and its first fsync can take longer than every kill's
  // delay: then more children follow, each living twice as long as the one before (up to ten
  // seconds), until one image has reached the disk.
  const int extraKills = 8;
  for (int kill = 0; kill < kills || (kill < kills + extraKills && stored == 0); ++kill) {
    const int scale = kill < kills ? 1 : 2 << (kill - kills);
    const testsupport::KilledChild child =
        testsupport::RunAndKill([&](int reportFd) { SaveForever(reportFd, stored, background); },
                                static_cast<useconds_t>(engine().random().Range(200, 40000) * scale), stored);
    ASSERT_TRUE(child.killed) << "the child ended by itself";
    const int64_t reported = child.lastReport;  // the last generation the child finished flushing
    flushesSeen += reported - stored;

    for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
      if (entry.path().filename().string().rfind(".prefs-", 0) == 0) ++killsInsideAWrite;

    engine::PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(dataDir()));
    const std::optional<int64_t> now = StoredGeneration(reopened);
    ASSERT_TRUE(now.has_value()) << "kill " << kill << ": a torn or mixed store";
    if (background) {
      ASSERT_TRUE(*now >= stored && *now <= reported + 1)
          << "kill " << kill << ": holds " << *now << ", images " << stored << " to " << reported << " handed over";
    } else {
      ASSERT_TRUE(*now == reported || *now == reported + 1)
          << "kill " << kill << ": holds " << *now << ", the last finished flush was " << reported;
    }
    stored = *now;
  }
  for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find("unreadable"), std::string::npos) << name;
    EXPECT_NE(name.rfind(".prefs-", 0), 0u) << "a temporary file outlived the next open: " << name;
  }
  EXPECT_GT(flushesSeen, 0) << "the children flushed between the kills";
  EXPECT_GT(stored, 0) << "no image reached the disk";
  std::printf("[ crash ] %d kills survived (%d inside a write), %lld flushes finished, last generation %lld\n", kills,
              killsInsideAWrite, static_cast<long long>(flushesSeen), static_cast<long long>(stored));
}

}  // namespace
