// The local store: keys, typed reads and their failures, when the store goes
// to disk, and the pause, resume and quit handling.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "DataTestSupport.h"
#include "data/LocalDataManager.h"
#include "data/PlayerData.h"
#include "support/EngineFixture.h"

namespace {

using Key = LocalDataManager::Key;

class LocalDataManagerTest : public testsupport::EngineFixture {
 protected:
  LocalDataManager& store() { return LocalDataManager::instance(); }
  std::string prefsPath() const { return (std::filesystem::path(dataDir()) / "prefs.json").string(); }
  // The keys of the preference file on disk.
  nlohmann::json OnDisk() const {
    // Reads the file afresh on each call, past the store's memory, so it shows only what has been
    // flushed.
    std::ifstream in(prefsPath());
    // A missing file counts as one without keys. Tests that must tell the two apart also check
    // that the file exists.
    if (!in) return nlohmann::json::object();
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
  }
};

TEST_F(LocalDataManagerTest, AFirstRunFindsNothing) {
  PlayerData p;
  BasicData basic;
  basic.Wins = 9;
  // Runs over the enum's entries, so a key added later is covered as well.
  for (const auto& entry : EnumEntries<Key>()) EXPECT_EQ(store().SaveData_Get(entry.value), "") << entry.name;
  EXPECT_FALSE(store().SaveData_Get(Key::Basic, basic));
  // A failed read leaves the target as it was, which lets callers fill in defaults beforehand.
  EXPECT_EQ(basic.Wins, 9);
  std::vector<LandData> lands;
  EXPECT_FALSE(store().SaveData_Get(Key::Land, lands));
  // An absent key is a normal first run and logs no error, unlike a record that is present but
  // unreadable.
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

TEST_F(LocalDataManagerTest, KeysAreTheBareNames) {
  PlayerData p;
  datatest::FillPlayerData(p);
  p.SavePlayerData();
  Step();
  std::vector<std::string> keys;
  const nlohmann::json disk = OnDisk();
  for (const auto& [key, value] : disk.items()) keys.push_back(key);
  // The JSON object iterates its keys in sorted order, so this list has to be alphabetical and not
  // in the order of saving.
  EXPECT_EQ(keys, (std::vector<std::string>{"ADReward", "Basic", "CardData", "Cat", "Currency", "DealOption", "Deco",
                                            "FreeHeart", "History", "Land", "Login", "Statistics"}));
  EXPECT_TRUE(engine().prefs().HasKey("Basic"));
}

TEST_F(LocalDataManagerTest, ACorruptedBasicRecordIsLoggedAndTheDefaultsStay) {
  // One text for each stage that can fail: the Base64, the stream inside it, and the match with
  // the expected record.
  const std::vector<std::string> corrupt = {
      "%%%not base64%%%",
      "AAEAAAD/////AQAAAAAAAAAM",             // Base64 of a stream cut short
      GameDefine::DataToString(LoginData()),  // another record
  };
  for (const std::string& text : corrupt) {
    SCOPED_TRACE(text);
    // Clearing on each turn makes the count of 1 below apply to this text alone.
    logs.Clear();
    store().SaveData_Set(Key::Basic, text);
    PlayerData p;
    p.LoadPlayerData();
    EXPECT_EQ(logs.Count("SaveData_Get<Basic> Exception"), 1);
    EXPECT_EQ(p.Data, BasicData());
    EXPECT_EQ(p.Currency.size(), 7u);  // the rest of the load went on
  }
}

TEST_F(LocalDataManagerTest, AnEmptyTextRemovesTheKey) {
  store().SaveData_Set(Key::Login, GameDefine::DataToString(LoginData()));
  Step();
  ASSERT_TRUE(OnDisk().contains("Login"));
  store().SaveData_Set(Key::Login, "");
  EXPECT_EQ(store().SaveData_Get(Key::Login), "");
  // The key is already gone from memory, but the file keeps it until the frame ends.
  EXPECT_TRUE(store().IsChanged());
  Step();
  EXPECT_FALSE(OnDisk().contains("Login"));
  store().SaveData_Set(Key::Login, "");  // nothing to delete: nothing changes
  EXPECT_FALSE(store().IsChanged());
}

TEST_F(LocalDataManagerTest, ManyRecordsSetInOneFrameAreOneFlushAtItsEnd) {
  PlayerData p;
  datatest::FillPlayerData(p);
  p.SavePlayerData();
  // The second save changes nothing about the outcome: the store stays marked as changed and waits
  // for the one flush.
  p.SavePlayerData();
  EXPECT_TRUE(store().IsChanged());
  EXPECT_FALSE(std::filesystem::exists(prefsPath()));  // nothing before the end of the frame
  Step();
  EXPECT_FALSE(store().IsChanged());
  EXPECT_EQ(OnDisk().size(), 12u);

  // Frames without changes write nothing.
  std::filesystem::remove(prefsPath());
  Step(5);
  EXPECT_FALSE(std::filesystem::exists(prefsPath()));
  p.freeCatHeart.count = 1;
  store().Set(Key::FreeHeart, p.freeCatHeart);
  Step();
  EXPECT_EQ(OnDisk().size(), 12u);  // the whole store, not only the changed key
}

TEST_F(LocalDataManagerTest, PauseRunsTheGameSaveThenFlushesAtOnce) {
  PlayerData p;
  datatest::FillPlayerData(p);
  std::vector<std::string> order;
  // The hook has to run before the flush, or the records it sets would miss the file and be lost
  // if the process ended during the pause.
  store().SetGameHooks({.PauseSave =
                            [&] {
                              order.push_back("save");
                              p.SavePlayerData();
                            },
                        .Resume = [&] { order.push_back("resume"); }});
  engine().NotifyPause(true);
  EXPECT_EQ(order, std::vector<std::string>{"save"});
  // No Step has run yet, so the pause itself did the writing.
  EXPECT_EQ(OnDisk().size(), 12u);  // on disk before the frame ends
  EXPECT_FALSE(store().IsChanged());
  engine().NotifyPause(false);
  EXPECT_EQ(order, (std::vector<std::string>{"save", "resume"}));
  EXPECT_EQ(OnDisk().size(), 12u);
}

TEST_F(LocalDataManagerTest, APauseBeforeStartUpWritesNoRecordsButStillFlushes) {
  // The game manager's pause save does nothing until start-up has finished.
  bool loaded = false;
  PlayerData p;
  store().SetGameHooks({.PauseSave = [&] {
    if (loaded) p.SavePlayerData();
  }});
  engine().NotifyPause(true);
  // This check is needed because OnDisk also answers an empty object for a missing file. The pause
  // writes the file even though no record was set.
  EXPECT_TRUE(std::filesystem::exists(prefsPath()));
  EXPECT_TRUE(OnDisk().empty());
}

TEST_F(LocalDataManagerTest, QuitIsHandledLikeAPause) {
  int saves = 0;
  store().SetGameHooks({.PauseSave = [&] {
    ++saves;
    // Set from inside the hook, so it reaches the disk only if the flush comes after the hook. No
    // further frame is run.
    LocalDataManager::instance().Set(Key::FreeHeart, FreeHeart{3, 99});
  }});
  engine().NotifyQuit();
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(OnDisk().contains("FreeHeart"));
}

TEST_F(LocalDataManagerTest, RemovalOperations) {
  PlayerData p;
  datatest::FillPlayerData(p);
  p.SavePlayerData();
  // A thirteenth key, which SavePlayerData does not write itself.
  store().SaveData_Set(Key::GameOption, "x");
  Step();
  EXPECT_FALSE(store().IsChanged());

  // An empty list of keys must not mark the store as changed, or it would cost a needless flush.
  store().DeleteKey({});
  EXPECT_FALSE(store().IsChanged());
  const Key some[] = {Key::Cat, Key::Deco};
  store().DeleteKey(some);
  EXPECT_TRUE(store().IsChanged());
  Step();
  EXPECT_FALSE(OnDisk().contains("Cat"));
  EXPECT_TRUE(OnDisk().contains("Basic"));

  store().DeleteAll(false);
  store().ClearLoadedData();
  Step();
  EXPECT_TRUE(OnDisk().empty());
}

}  // namespace
