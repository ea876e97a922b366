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
    p.HistoryList.emplace_back(static_cast<EField>(i % 12), i % 23, static_cast<EField>((i * 7) % 12), i % 13, i % 3 == 0);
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
  // Every key a save writes is in it.
  const auto doc = nlohmann::json::parse(written);
  for (const auto& entry : EnumEntries<LocalDataManager::Key>()) {
    const bool written = entry.value == LocalDataManager::Key::GameOption || doc.contains(std::string(entry.name));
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

}  // namespace
