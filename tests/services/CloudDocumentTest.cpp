// The cloud document carries every record a player would miss on a new
// machine, statistics, the winnable-deals switch and the hand's cut-short
// moves included, and documents written before those members existed still restore.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/DataString.h"
#include "data/LocalDataManager.h"
#include "data/PlayerData.h"
#include "services/UserDataJSON.h"
#include "support/EngineFixture.h"

namespace {

using Key = LocalDataManager::Key;

class CloudDocumentTest : public testsupport::EngineFixture {
 protected:
  // A player with hands counted in both draw modes and winnable deals switched off.
  static PlayerData Saver() {
    PlayerData p;
    p.LoadPlayerData();
    p.Data.Wins = 4;
    p.GetStatistics(false).AddHand(true, 88.5f, 420);
    p.GetStatistics(false).AddHand(false, 0, 0);
    p.GetStatistics(true).AddHand(true, 240.0f, 990);
    p.SetWinnableOnly(false);
    // A card taken off a foundation with 4 points: the move took 4 of its 10.
    const CardHistory offTheFoundation(EField::Top_1, 6, EField::Field_1, 1, false);
    p.AddHistory(offTheFoundation);
    p.ClampedMoves.push_back({0, offTheFoundation, 6});
    return p;
  }

  // The document of `saver`, built from the store as the cloud save builds it.
  std::string DocumentOf(const PlayerData& saver) {
    saver.SavePlayerData();
    return UserDataJSON().SaveJSON(639000000000000000);
  }

  // What the store holds after `document` was restored over a player of its own.
  PlayerData Restore(const std::string& document, std::string* why = nullptr) {
    LocalDataManager::instance().DeleteAll(false);  // a new machine
    PlayerData device;
    device.LoadPlayerData();
    device.GetStatistics(false).AddHand(true, 10, 10);  // the new machine's own, to be replaced
    device.ClampedMoves.push_back({3, CardHistory(EField::Top_2, 2, EField::Field_4, 5, false), 10});
    device.SavePlayerData();
    UserDataJSON doc;
    const bool read = doc.LoadJSON(document, why);
    EXPECT_EQ(read, doc.JSONToLocal());
    PlayerData after;
    after.LoadPlayerData();
    return after;
  }
};

TEST_F(CloudDocumentTest, StatisticsAndTheDealSwitchTravelAfterTheEarlierMembers) {
  const PlayerData saver = Saver();
  const std::string document = DocumentOf(saver);

  // The earlier members keep their names and places; the new ones come last.
  const auto doc = nlohmann::ordered_json::parse(document);
  std::vector<std::string> names;
  for (const auto& [name, value] : doc.items()) names.push_back(name);
  const std::vector<std::string> expected = {"cloudsavetime", "Basic",     "Currency", "CardData",   "History",
                                             "Cat",           "ADReward",  "Deco",     "FreeHeart",  "Login",
                                             "Land",          "Statistics", "DealOption", "ClampedMoves"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(doc["Statistics"], LocalDataManager::instance().SaveData_Get(Key::Statistics));

  const PlayerData restored = Restore(document);
  EXPECT_EQ(restored.Statistics, saver.Statistics);
  EXPECT_FALSE(restored.WinnableOnly());
  EXPECT_EQ(restored.Wins(), 4);
  EXPECT_EQ(restored.HistoryList, saver.HistoryList);
  EXPECT_EQ(restored.ClampedMoves, saver.ClampedMoves);
}

TEST_F(CloudDocumentTest, ADocumentWithoutTheNewMembersRestoresWithTheirInitialValues) {
  const std::string current = DocumentOf(Saver());
  // A document written before the members existed, and ones whose members are empty.
  struct Case {
    const char* what;
    bool erase;
  };
  for (const Case& c : {Case{"absent", true}, Case{"empty", false}}) {
    SCOPED_TRACE(c.what);
    auto doc = nlohmann::ordered_json::parse(current);
    for (const char* name : {"Statistics", "DealOption", "ClampedMoves"}) {
      if (c.erase)
        doc.erase(name);
      else
        doc[name] = "";
    }
    std::string why;
    const PlayerData restored = Restore(doc.dump(), &why);
    EXPECT_EQ(why, "");
    PlayerData initial;
    EXPECT_EQ(restored.Statistics, initial.Statistics);
    EXPECT_TRUE(restored.WinnableOnly());
    EXPECT_TRUE(restored.ClampedMoves.empty()) << "the device's own belonged to its own history";
    EXPECT_EQ(restored.Wins(), 4);  // the rest of the document did arrive
  }
}

TEST_F(CloudDocumentTest, ADamagedNewMemberRefusesTheWholeDocument) {
  const std::string current = DocumentOf(Saver());
  struct Case {
    const char* member;
    nlohmann::ordered_json value;
  };
  const Case cases[] = {
      {"Statistics", "not base64!"},
      {"Statistics", GameDefine::DataToString(DealOptionData{})},  // another record's text
      {"DealOption", 12},
      {"ClampedMoves", GameDefine::DataToString(std::vector<CardHistory>{})},  // the history's text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    auto doc = nlohmann::ordered_json::parse(current);
    doc[c.member] = c.value;
    std::string why;
    const PlayerData after = Restore(doc.dump(), &why);
    EXPECT_EQ(why, std::string("member \"") + c.member + "\" unreadable");
    EXPECT_EQ(after.GetStatistics(false).won, 1);  // the device's own stayed
    EXPECT_EQ(after.Wins(), 0);
  }
}

}  // namespace
