// The preference file a save writes, byte for byte: stored files and cloud
// documents written by earlier builds must read the same, and a store written
// now must be what they would have written.
//
// tests/data/fixtures/RichPlayerStore.json was written by the save path that
// built each stored text as a fresh string and the file image with the JSON
// library; a rich player saved now must give exactly those bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "DataTestSupport.h"
#include "data/DataString.h"
#include "data/LocalDataManager.h"
#include "data/PlayerData.h"
#include "support/EngineFixture.h"

namespace {

using namespace std::string_literals;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every record key holds something other than its initial value; the lists
// are long enough to grow the stream's buffer several times.
void FillEveryRecord(PlayerData& p) {
  datatest::FillPlayerData(p);
  for (int i = 40; i < 150; ++i)
    p.HistoryList.emplace_back(static_cast<EField>(i % 12), i % 23, static_cast<EField>((i * 7) % 12), i % 13,
                               i % 3 == 0);
  p.Statistics[0].AddHand(true, 95.5f, 310);
  p.Statistics[0].AddHand(false, 0, 0);
  p.Statistics[1].AddHand(true, 301.25f, 1250);
  p.dealOption.WinnableOnly = false;
}

class SaveImageTest : public testsupport::EngineFixture {
 protected:
  std::string SaveRichPlayer() {
    PlayerData p;
    FillEveryRecord(p);
    p.SavePlayerData();
    LocalDataManager::instance().SaveData_Set(LocalDataManager::Key::CloudSync,
                                              GameDefine::DataToString(int64_t{639123456789012345}));
    engine().NotifyPause(true);  // the pause flush writes the file
    return ReadBytes(engine().prefs().path());
  }
};

TEST_F(SaveImageTest, ARichPlayersStoreIsByteIdenticalToTheEarlierWriters) {
  const std::string fixture = std::string(SI_SOURCE_DIR) + "/tests/data/fixtures/RichPlayerStore.json";
  const std::string written = SaveRichPlayer();
  const std::string expected = ReadBytes(fixture);
  if (written != expected) {
    // Kept for a look (or, after a deliberate change of the stored form, as the new fixture).
    const std::string actual = std::string(SI_BINARY_DIR) + "/RichPlayerStore.actual.json";
    std::ofstream(actual, std::ios::binary) << written;
    ADD_FAILURE() << "the store differs from " << fixture << " (" << written.size() << " bytes against "
                  << expected.size() << "); written to " << actual;
  }
  // Every key a save writes is in it (a hand without a move cut short by the floor of 0 points has
  // no ClampedMoves, and an island without a present out no Present, so that such a store keeps its
  // earlier form).
  const auto doc = nlohmann::json::parse(written);
  for (const auto& entry : EnumEntries<LocalDataManager::Key>()) {
    using K = LocalDataManager::Key;
    const bool written = entry.value == K::GameOption || entry.value == K::ClampedMoves || entry.value == K::Present ||
                         doc.contains(std::string(entry.name));
    EXPECT_TRUE(written) << entry.name;
  }
}

TEST_F(SaveImageTest, ASecondSaveOfTheSamePlayerWritesTheSameBytes) {
  const std::string first = SaveRichPlayer();
  engine().NotifyPause(false);
  EXPECT_EQ(SaveRichPlayer(), first);
}

// Keys and texts that need escaping, in the file the JSON library reads back.
TEST_F(SaveImageTest, TextsThatNeedEscapingAreWrittenAsTheJsonLibraryWritesThem) {
  const std::vector<std::pair<std::string, std::string>> values = {
      {"plain", "ABCD+/=="},
      {"quote\"key", "a \"quoted\" \\ back\\slash"},
      {"controls", "\b\f\n\r\t\x01\x1f\x7f end"s},
      {"nul", "before\0after"s},
      {"korean", "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4 \xf0\x9f\x90\x88"},
      {"", "empty key"},
      {"slash/", "/not/escaped/"},
  };
  engine::PreferenceStore& store = engine().prefs();
  nlohmann::json reference = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    store.SetString(key, value);
    reference[key] = value;
  }
  ASSERT_TRUE(store.Flush(true));
  const std::string written = ReadBytes(store.path());
  EXPECT_EQ(written, reference.dump());

  ASSERT_TRUE(store.Open(dataDir()));
  for (const auto& [key, value] : values) EXPECT_EQ(store.GetString(key).value_or("<missing>"), value) << key;
}

// The end-of-frame flush: each image is taken whole when it is handed over and
// written by the store's writer thread; the last one handed over is the file,
// also when the store is closed before the writer got to it.
TEST_F(SaveImageTest, BackgroundFlushesLeaveTheLastImageHandedOverOnDisk) {
  engine().settings().SetBool("workers.synchronous", false);
  testsupport::TempDir folder;
  std::string last;
  {
    engine::PreferenceStore store;
    ASSERT_TRUE(store.Open(folder.path()));
    nlohmann::json reference = nlohmann::json::object();
    for (int i = 0; i < 40; ++i) {
      const std::string value(static_cast<size_t>(100 + i * 37), static_cast<char>('a' + i % 26));
      store.SetString("key" + std::to_string(i % 7), value);
      reference["key" + std::to_string(i % 7)] = value;
      ASSERT_TRUE(store.FlushInBackground());
      if (i == 20) {
        store.WaitForWrites();
        EXPECT_EQ(ReadBytes(store.path()), reference.dump());
      }
    }
    store.SetString("key0", "after the last image");
    ASSERT_TRUE(store.FlushInBackground());
    nlohmann::json after = reference;
    after["key0"] = "after the last image";
    last = after.dump();
  }  // closed at once: the writer still finishes what it holds
  EXPECT_EQ(ReadBytes(folder.path() + "/prefs.json"), last);
}

TEST_F(SaveImageTest, AFailedBackgroundWriteIsReportedAndTheNextFlushWritesAgain) {
  engine().settings().SetBool("workers.synchronous", false);
  engine::PreferenceStore& store = engine().prefs();
  store.SetString("Basic", "old");
  ASSERT_TRUE(store.Flush());
  const std::string saved = ReadBytes(store.path());

  store.SetFileCalls({[](int, const void*, size_t) -> ssize_t {
                        errno = ENOSPC;
                        return -1;
                      },
                      nullptr});
  store.SetString("Basic", "new");
  EXPECT_TRUE(store.FlushInBackground());  // handed over: the failure comes later
  store.WaitForWrites();
  EXPECT_NE(store.problem().find("No space left on device"), std::string::npos) << store.problem();
  EXPECT_EQ(ReadBytes(store.path()), saved);
  EXPECT_TRUE(store.dirty());

  store.SetFileCalls({});
  EXPECT_TRUE(store.FlushInBackground());  // not forced: the failed image is still owed
  store.WaitForWrites();
  EXPECT_EQ(store.problem(), "");
  EXPECT_EQ(ReadBytes(store.path()), R"({"Basic":"new"})");
}

// A text that is not UTF-8 would make the JSON text unreadable as a whole:
// it goes with replacement characters, and the other keys read back.
TEST_F(SaveImageTest, ATextThatIsNotUtf8LeavesTheFileReadable) {
  engine::PreferenceStore& store = engine().prefs();
  store.SetString("broken", "ok \xff\xfe \xed\xa0\x80 \xc3");
  store.SetString("kept", "QUJD");
  ASSERT_TRUE(store.Flush(true));
  EXPECT_TRUE(logs.Contains("Stored value of \"broken\" is not UTF-8"));
  ASSERT_TRUE(store.Open(dataDir()));
  EXPECT_EQ(store.GetString("kept").value_or(""), "QUJD");
  const std::string repaired = store.GetString("broken").value_or("");
  EXPECT_EQ(repaired.rfind("ok ", 0), 0u) << repaired;
  EXPECT_NE(repaired.find("\xef\xbf\xbd"), std::string::npos) << repaired;
}

}  // namespace
