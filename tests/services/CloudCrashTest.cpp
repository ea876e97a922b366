// A child process saves its progress and copies it to the cloud folder, over
// and over, and is killed with SIGKILL at a random moment: each time the local
// store and the cloud's saved game are whole, each the last finished write or
// the one under way, and the cloud's document is one a load accepts.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "data/LocalDataManager.h"
#include "data/PlayerData.h"
#include "engine/platform/LocalSavedGames.h"
#include "services/UserDataJSON.h"
#include "support/EngineFixture.h"
#include "support/KillChild.h"

namespace {

class CloudCrashTest : public testsupport::EngineFixture {
 protected:
  std::string Folder() { return (std::filesystem::path(dataDir()) / "cloud").string(); }

  [[noreturn]] void SaveAndCopyForever(int reportFd, int64_t from) {
    engine().prefs().Open(dataDir());
    engine::platform::LocalSavedGames games(Folder());
    std::string error;
    if (!games.Prepare(error)) _exit(2);
    PlayerData p;
    p.LoadPlayerData();
    UserDataJSON doc;
    for (int64_t g = from + 1; g < from + 100000; ++g) {
      p.Data.Wins = static_cast<int32_t>(g);
      p.CardData.deck.assign(static_cast<size_t>(g % 53), CardData(ECard::S_2));  // sizes change too
      p.SavePlayerData();
      Step();  // the end-of-frame flush of the local store
      const std::string text = doc.SaveJSON(g);
      if (!games.Commit("Userdata", text, {g, "progress"}, error)) _exit(3);
      if (write(reportFd, &g, sizeof g) != sizeof g) break;
    }
    _exit(0);
  }
};

TEST_F(CloudCrashTest, AKillDuringACloudWriteLeavesTheLocalStoreAndTheCloudCopyWhole) {
  const char* env = std::getenv("SI_CRASH_KILLS");
  const int kills = env ? std::atoi(env) : 30;
  LocalDataManager::instance();  // created before forking, so the child has it
  int64_t done = 0, cloudDone = 0;
  int killsInsideACommit = 0;  // a temporary file was left behind
  for (int kill = 0; kill < kills; ++kill) {
    const testsupport::KilledChild child =
        testsupport::RunAndKill([&](int reportFd) { SaveAndCopyForever(reportFd, done); },
                                static_cast<useconds_t>(engine().random().Range(2000, 150000)), done);
    ASSERT_TRUE(child.killed) << "the child ended by itself (" << child.exitStatus << ")";
    const int64_t reported = child.lastReport;

    engine::PreferenceStore local;
    ASSERT_TRUE(local.Open(dataDir()));
    BasicData basic;
    if (auto text = local.GetString("Basic")) {
      auto read = GameDefine::StringToData<BasicData>(*text);
      ASSERT_TRUE(read) << "kill " << kill << ": the local record is torn";
      basic = *read;
    }
    const int64_t localGeneration = basic.Wins;
    ASSERT_TRUE(localGeneration == reported || localGeneration == reported + 1)
        << "kill " << kill << ": local " << localGeneration << ", last finished " << reported;

    engine::platform::LocalSavedGames games(Folder());
    std::string content, error;
    engine::platform::SavedGameMetadata meta;
    const auto result = games.Read("Userdata", content, meta, error);
    if (reported == 0 && result == engine::platform::LocalSavedGames::ReadResult::NoData) continue;
    ASSERT_EQ(result, engine::platform::LocalSavedGames::ReadResult::Read) << "kill " << kill << ": " << error;
    UserDataJSON doc;
    std::string why;
    ASSERT_TRUE(doc.LoadJSON(content, &why)) << "kill " << kill << ": " << why;
    // The copy is the one before this child, or one the child wrote, never ahead of the local save.
    const bool before = meta.saveTime == cloudDone;
    const bool written = meta.saveTime > done && meta.saveTime <= reported + 1;
    ASSERT_TRUE((before || written) && meta.saveTime <= localGeneration)
        << "kill " << kill << ": cloud " << meta.saveTime << ", local " << localGeneration << ", reported " << reported;
    ASSERT_GE(meta.saveTime, cloudDone) << "kill " << kill << ": the cloud copy went back";
    cloudDone = meta.saveTime;
    EXPECT_EQ(doc.GetJSONTime(), meta.saveTime) << "the metadata and the document agree";
    EXPECT_EQ(doc.root_Load->basic.Wins, meta.saveTime) << "the document holds the progress of its own save";
    done = localGeneration;
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
      killsInsideACommit += entry.path().filename().string().rfind(".atomic-", 0) == 0;
    ASSERT_TRUE(games.Prepare(error));  // what the next request does: stale temporaries go
  }
  EXPECT_GT(done, 0) << "the children finished writes between the kills";
  std::printf("[ crash ] %d kills survived (%d inside a cloud commit), last generation %lld\n", kills,
              killsInsideACommit, static_cast<long long>(done));
  for (const auto& entry : std::filesystem::directory_iterator(Folder()))
    EXPECT_NE(entry.path().filename().string().rfind(".atomic-", 0), 0u) << entry.path();
}

}  // namespace
