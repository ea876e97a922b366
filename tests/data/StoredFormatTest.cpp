// Every stored value, decoded by the independent test decoder: the classes,
// member names, member types and their order are the records' own, and the
// stream is framed as the .NET binary formatter frames it.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "NrbfTestDecoder.h"
#include "data/Base64.h"
#include "data/LocalDataManager.h"
#include "data/PlayerData.h"
#include "support/EngineFixture.h"

namespace {

using Members = std::vector<std::pair<std::string, std::string>>;
using nlohmann::json;

// Checks the stored bytes from outside the game's own reader. A filled player is saved, DecodeKey
// fetches one key's Base64 text and hands the bytes to the test decoder, and the json graph that
// comes back is compared with layouts written out by hand. CheckClasses walks that graph for class
// names, member order and types, while ListItems and EnumValue pull plain values out of it. Saving
// has to come before DecodeKey, which reads the shared LocalDataManager. Names are compared as
// whole strings, so this library name must match the stream to the letter.
const std::string kLib = "SolitaireIsle, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The double brackets are needed because a type argument that carries its assembly name gets a
// bracket pair of its own inside the argument list, so element must come with its assembly.
std::string ListClass(const std::string& element) {
  return "System.Collections.Generic.List`1[[" + element + "]]";
}
std::string UserListClass(const std::string& name) {
  return ListClass("SolitaireIsle." + name + ", " + kLib);
}
std::string List(const std::string& element) {
  return "SystemClass:" + ListClass(element);
}
// A list counts as a system class even when its elements are the game's own, because List itself
// belongs to the runtime; only the element name in the brackets mentions the game's library.
std::string UserList(const std::string& name) {
  return "SystemClass:" + UserListClass(name);
}
std::string Enum(const std::string& name) {
  return "Class:SolitaireIsle." + name;
}

// The records' members as the player data model states them, in declaration order.
const std::map<std::string, Members>& ExpectedMembers() {
  // Built on the first call and kept, so every call returns the same map; CheckClasses depends on
  // that when it compares find() from one call with end() from another. The member vectors compare
  // in order, so two swapped members fail as surely as a missing one. Lists and enums have no
  // entry here, since CheckClasses recognises them by name prefix.
  static const std::map<std::string, Members> members = {
      {"SolitaireIsle.BasicData",
       {{"land", Enum("ELand")},
        {"GameStep", "Primitive:Int32"},
        {"TutorialStep", "Primitive:Int32"},
        {"Wins", "Primitive:Int32"},
        {"CardFront", Enum("ECardFront")},
        {"CardBack", Enum("ECardBack")},
        {"CardTablo", Enum("ECardTablo")},
        {"Offering", Enum("EOffering")},
        {"Language", Enum("ELanguage")},
        {"BG_Sound", "Primitive:Boolean"},
        {"FX_Sound", "Primitive:Boolean"},
        {"Hint", "Primitive:Boolean"},
        {"ThreeCard", "Primitive:Boolean"},
        {"DailyRewardTime", "Primitive:Int64"}}},
      {"SolitaireIsle.CurrencyData",
       {{"ID", "Primitive:Int64"}, {"UsedCount", "Primitive:Int64"}, {"TotalCount", "Primitive:Int64"}}},
      {"SolitaireIsle.LocalCardData",
       {{"auto", "Primitive:Boolean"},
        {"open", UserList("CardData")},
        {"remain", UserList("CardData")},
        {"top_1", UserList("CardData")},
        {"top_2", UserList("CardData")},
        {"top_3", UserList("CardData")},
        {"top_4", UserList("CardData")},
        {"field_1", UserList("CardData")},
        {"field_2", UserList("CardData")},
        {"field_3", UserList("CardData")},
        {"field_4", UserList("CardData")},
        {"field_5", UserList("CardData")},
        {"field_6", UserList("CardData")},
        {"field_7", UserList("CardData")},
        {"deck", UserList("CardData")},
        {"threeCard", "Primitive:Boolean"},
        {"point", "Primitive:Int64"},
        {"time", "Primitive:Single"}}},
      {"SolitaireIsle.CardData", {{"card", Enum("ECard")}, {"open", "Primitive:Boolean"}}},
      {"SolitaireIsle.CardHistory",
       {{"From", Enum("EField")},
        {"FromIndex", "Primitive:Int32"},
        {"To", Enum("EField")},
        {"ToIndex", "Primitive:Int32"},
        {"FromParentOpen", "Primitive:Boolean"}}},
      {"SolitaireIsle.CatData",
       {{"changeTime", "Primitive:UInt64"},
        {"normalCats",
         List("System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089")}}},
      {"SolitaireIsle.DecoData",
       {{"front", UserList("ECardFront")}, {"back", UserList("ECardBack")}, {"tablo", UserList("ECardTablo")}}},
      {"SolitaireIsle.ADRewardData",
       {{"product", Enum("EProduct")},
        {"time", "Primitive:Int64"},
        {"count", "Primitive:Int32"},
        {"max", "Primitive:Int32"}}},
      {"SolitaireIsle.FreeHeart", {{"count", "Primitive:Int32"}, {"lastTime", "Primitive:Int64"}}},
      {"SolitaireIsle.LoginData",
       {{"login", Enum("ESocialLogin")},
        {"ContinueWins", "Primitive:Int64"},
        {"TotalFishs", "Primitive:Int64"},
        {"Review", "Primitive:Boolean"},
        {"ClearCountForAD", "Primitive:Int32"}}},
      {"SolitaireIsle.LandData", {{"land", Enum("ELand")}, {"step", "Primitive:Int32"}}},
  };
  return members;
}

// Walks a decoded graph and checks every class against the expected layouts;
// answers how many classes it checked.
int CheckClasses(const json& node) {
  // Null, numbers, strings and booleans match neither branch below and add 0, which ends the
  // recursion. A stored Land list with one LandData counts 3: the list, the record and its land
  // value.
  int checked = 0;
  if (node.is_object() && node.contains("class")) {
    const std::string name = node["class"];
    // rfind with start 0 is a prefix test. The enum branch below takes any class whose name starts
    // with "SolitaireIsle.E", which works because no record in ExpectedMembers begins with E; a
    // new record that did would be checked as an enum.
    if (name.rfind("System.Collections.Generic.List`1[[", 0) == 0) {
      EXPECT_EQ(node["library"], "");
      // Only the name is compared, because the type of _items follows the element: a primitive
      // array for integers, an array of classes for records.
      EXPECT_EQ(nrbftest::MemberList(node)[0].first, "_items");
      EXPECT_EQ(nrbftest::MemberList(node)[1], (std::pair<std::string, std::string>{"_size", "Primitive:Int32"}));
      EXPECT_EQ(nrbftest::MemberList(node)[2], (std::pair<std::string, std::string>{"_version", "Primitive:Int32"}));
    } else if (name.rfind("SolitaireIsle.E", 0) == 0) {
      // An enumeration member, as .NET writes one: an object of the enum's class with its value.
      EXPECT_EQ(node["library"], kLib) << name;
      EXPECT_EQ(nrbftest::MemberList(node), (Members{{"value__", "Primitive:Int32"}})) << name;
      EXPECT_LT(node["id"].get<int>(), 0) << "embedded values carry negative ids";
    } else {
      // EXPECT_NE does not stop the test, so the second look at end() keeps a missing entry from
      // being dereferenced; the members of an unexpected class are still walked further down.
      auto expected = ExpectedMembers().find(name);
      EXPECT_NE(expected, ExpectedMembers().end()) << "unexpected class " << name;
      if (expected != ExpectedMembers().end()) {
        EXPECT_EQ(nrbftest::MemberList(node), expected->second) << name;
      }
      EXPECT_EQ(node["library"], kLib) << name;
    }
    ++checked;
    for (const auto& m : node["members"]) checked += CheckClasses(m["value"]);
  } else if (node.is_object() && node.contains("items")) {
    for (const auto& item : node["items"]) checked += CheckClasses(item);
  }
  return checked;
}

int EnumValue(const json& enumObject) {
  return nrbftest::MemberValue(enumObject, "value__").get<int>();
}

// The first `size` items of a decoded List<T>, then checks the unused capacity is empty.
std::vector<json> ListItems(const json& list) {
  const int size = nrbftest::MemberValue(list, "_size").get<int>();
  const json& items = nrbftest::MemberValue(list, "_items")["items"];
  EXPECT_GE(static_cast<int>(items.size()), size);
  for (size_t i = static_cast<size_t>(size); i < items.size(); ++i) {
    // An unused slot has one of three forms: null for a list of records, 0 for integers, or an
    // enum object of value 0. Null and numbers are sorted out first because EnumValue needs an
    // object.
    const bool empty = items[i].is_null() || (items[i].is_number() ? items[i] == 0 : EnumValue(items[i]) == 0);
    EXPECT_TRUE(empty) << "unused slot " << i;
  }
  return std::vector<json>(items.begin(), items.begin() + size);
}

class StoredFormatTest : public testsupport::EngineFixture {
 protected:
  // Reads whatever the last save left under key. Text that is not Base64 fails the expectation and
  // gives an empty Decoded; EXPECT is used because gtest's ASSERT macros return without a value
  // and do not compile in a function that returns one.
  nrbftest::Decoded DecodeKey(LocalDataManager::Key key) {
    const std::string text = LocalDataManager::instance().SaveData_Get(key);
    auto bytes = Base64::Decode(text);
    EXPECT_TRUE(bytes.has_value()) << LocalDataManager::KeyName(key);
    if (!bytes) return {};
    lastBytes = *bytes;
    return nrbftest::Decode(*bytes);
  }
  // Bytes of the last key that passed Base64, overwritten by the next DecodeKey; the framing test
  // reads them before it moves on to another key.
  std::vector<uint8_t> lastBytes;
};

TEST_F(StoredFormatTest, EveryStoredRecordDecodesWithTheRecordsOwnLayout) {
  using Key = LocalDataManager::Key;
  PlayerData player;
  datatest::FillPlayerData(player);
  player.SavePlayerData();

  const std::map<Key, std::string> roots = {{Key::Basic, "SolitaireIsle.BasicData"},
                                            {Key::Currency, UserListClass("CurrencyData")},
                                            {Key::CardData, "SolitaireIsle.LocalCardData"},
                                            {Key::History, UserListClass("CardHistory")},
                                            {Key::Cat, "SolitaireIsle.CatData"},
                                            {Key::ADReward, UserListClass("ADRewardData")},
                                            {Key::Deco, "SolitaireIsle.DecoData"},
                                            {Key::FreeHeart, "SolitaireIsle.FreeHeart"},
                                            {Key::Login, "SolitaireIsle.LoginData"},
                                            {Key::Land, UserListClass("LandData")}};
  for (const auto& [key, rootClass] : roots) {
    SCOPED_TRACE(LocalDataManager::KeyName(key));
    nrbftest::Decoded d = DecodeKey(key);
    // A failed Base64 step leaves a null root; stopping here keeps the lookups below from running
    // on it.
    ASSERT_FALSE(d.root.is_null());
    EXPECT_EQ(d.root["class"], rootClass);
    EXPECT_EQ(d.root["id"], 1);
    EXPECT_GE(CheckClasses(d.root), 1);
    // Framing: the library record comes first, then the root; after MessageEnd
    // only the zeros up to the end of the buffer (256 bytes, doubled as needed).
    ASSERT_GE(d.recordTypes.size(), 2u);
    EXPECT_EQ(d.recordTypes[0], 12);
    // A list root is a system class and opens with record type 4; a record of the game's own
    // refers to its library and opens with 5. The library record still precedes a list root, whose
    // elements are the game's classes.
    EXPECT_EQ(d.recordTypes[1], rootClass.rfind("System.", 0) == 0 ? 4 : 5);
    EXPECT_EQ(d.recordTypes.back(), 11);
    const size_t size = lastBytes.size();
    // A power of two shares no bit with the number below it: 512 & 511 is 0, but 768 & 767 is 512.
    EXPECT_TRUE(size >= 256 && (size & (size - 1)) == 0) << size;
    for (size_t i = d.messageEnd; i < size; ++i) ASSERT_EQ(lastBytes[i], 0) << "byte " << i;
  }
}

TEST_F(StoredFormatTest, ValuesListsAndTheirOrderAreWhatAStandardDecoderSees) {
  using Key = LocalDataManager::Key;
  PlayerData player;
  datatest::FillPlayerData(player);
  player.SavePlayerData();

  const json basic = DecodeKey(Key::Basic).root;
  EXPECT_EQ(EnumValue(nrbftest::MemberValue(basic, "CardFront")), 4);
  EXPECT_EQ(EnumValue(nrbftest::MemberValue(basic, "Language")), 2);
  EXPECT_EQ(nrbftest::MemberValue(basic, "Wins"), 12);
  EXPECT_EQ(nrbftest::MemberValue(basic, "BG_Sound"), false);
  EXPECT_EQ(nrbftest::MemberValue(basic, "DailyRewardTime"), 639000000000000000);

  const json hand = DecodeKey(Key::CardData).root;
  const auto open = ListItems(nrbftest::MemberValue(hand, "open"));
  ASSERT_EQ(open.size(), player.CardData.open.size());
  for (size_t i = 0; i < open.size(); ++i) {
    EXPECT_EQ(EnumValue(nrbftest::MemberValue(open[i], "card")), static_cast<int>(player.CardData.open[i].card));
    EXPECT_EQ(nrbftest::MemberValue(open[i], "open"), player.CardData.open[i].open);
  }
  // The room a pile starts with is its capacity on the wire, unused slots null.
  EXPECT_EQ(nrbftest::MemberValue(nrbftest::MemberValue(hand, "open"), "_items")["items"].size(), 24u);
  EXPECT_EQ(nrbftest::MemberValue(nrbftest::MemberValue(hand, "field_7"), "_items")["items"].size(), 19u);
  EXPECT_EQ(ListItems(nrbftest::MemberValue(hand, "deck")).size(), 52u);
  EXPECT_FLOAT_EQ(nrbftest::MemberValue(hand, "time").get<float>(), 123.25f);

  const auto history = ListItems(DecodeKey(Key::History).root);
  ASSERT_EQ(history.size(), 40u);
  for (size_t i = 0; i < history.size(); ++i) {
    // The filled history numbers its moves by position, so move 0 has FromIndex 0 and move 39 has
    // 39; any change of order shows.
    EXPECT_EQ(nrbftest::MemberValue(history[i], "FromIndex"), static_cast<int>(i));
    EXPECT_EQ(EnumValue(nrbftest::MemberValue(history[i], "To")), static_cast<int>(player.HistoryList[i].To));
  }

  const json cat = DecodeKey(Key::Cat).root;
  EXPECT_EQ(nrbftest::MemberValue(cat, "changeTime").get<uint64_t>(), 0xF123456789ABCDEFull);
  const json cats = nrbftest::MemberValue(cat, "normalCats");
  EXPECT_EQ(nrbftest::MemberValue(cats, "_items")["array"], "Primitive:Int32");
  const auto catIds = ListItems(cats);
  // The ids are out of order and include a 0 within the used part, so _size, not the value, tells
  // used slots from empty ones.
  EXPECT_EQ(catIds, (std::vector<json>{17, 3, 59, 0, 41, 8}));

  const auto backs = ListItems(nrbftest::MemberValue(DecodeKey(Key::Deco).root, "back"));
  std::vector<int> backValues;
  for (const auto& b : backs) backValues.push_back(EnumValue(b));
  EXPECT_EQ(backValues, (std::vector<int>{1, 8, 6, 0, 4}));

  const auto lands = ListItems(DecodeKey(Key::Land).root);
  ASSERT_EQ(lands.size(), 1u);
  EXPECT_EQ(nrbftest::MemberValue(lands[0], "step"), 7);
}

// The hand holds 14 lists: open, remain, four top, seven field and the deck. With 104 cards, each
// holding its own card value, one object of each class is written in full and the other 13, 103
// and 103 refer back to it.
TEST_F(StoredFormatTest, LaterObjectsOfAClassNameItsMetadataById) {
  PlayerData player;
  datatest::FillPlayerData(player);
  player.SavePlayerData();
  const nrbftest::Decoded d = DecodeKey(LocalDataManager::Key::CardData);
  auto count = [&](int type) { return std::count(d.recordTypes.begin(), d.recordTypes.end(), type); };
  // One full class record each for LocalCardData, List<CardData>, CardData and ECard.
  EXPECT_EQ(count(5), 3);
  EXPECT_EQ(count(4), 1);
  // 13 more lists, 103 more cards (52 in the piles, 52 in the deck) and as many card values.
  EXPECT_EQ(count(1), 13 + 103 + 103);
  EXPECT_EQ(count(7), 14);  // one BinaryArray of CardData per list
}

TEST_F(StoredFormatTest, TheCloudTimeStampIsABoxedInt64) {
  const std::string text = GameDefine::DataToString(int64_t{638765432109876543});
  auto bytes = Base64::Decode(text);
  ASSERT_TRUE(bytes);
  const nrbftest::Decoded d = nrbftest::Decode(*bytes);
  EXPECT_EQ(d.root["class"], "System.Int64");
  EXPECT_EQ(d.root["library"], "");
  EXPECT_EQ(nrbftest::MemberList(d.root), (Members{{"m_value", "Primitive:Int64"}}));
  // An odd number above 2 to the 53rd has no exact double, so a match shows that the value stayed
  // an integer all the way.
  EXPECT_EQ(nrbftest::MemberValue(d.root, "m_value"), 638765432109876543);
  EXPECT_EQ(d.recordTypes, (std::vector<int32_t>{4, 11}));  // no library: only system types
}

}  // namespace
