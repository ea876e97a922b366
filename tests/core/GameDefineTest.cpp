// The pure parts of GameDefine: enumerations and their names, pile and card
// identity helpers, card sprite names, the economy helpers and the check of a
// required link.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/GameDefine.h"
#include "engine/Log.h"

using namespace GameDefine;

namespace {

// Values 0 to 51 are cards and 52 is ECard::End. Suit block is v / 13 and rank is v % 13, both
// from 0: 28 gives block 2 and rank 2, the three of hearts.
ECard Card(int v) {
  return static_cast<ECard>(v);
}

// --- enumerations ---------------------------------------------------------------

// Names must be unique and the table in value order, or name lookups and
// iteration over designs go wrong.
template <typename E>
void ExpectWellFormedTable(const char* enumName) {
  // The set holds views, not copies, of the names in the table.
  std::set<std::string_view> names;
  // Starting at -1 lets a first value of 0 pass and makes a negative one fail.
  int previous = -1;
  for (const auto& e : EnumEntries<E>()) {
    const int value = static_cast<int>(e.value);
    // Strictly greater also rules out two entries with the same value. Gaps are allowed;
    // ECurrency, for one, has no entry for 2.
    EXPECT_GT(value, previous) << enumName << ": " << e.name << " out of order";
    EXPECT_TRUE(names.insert(e.name).second) << enumName << ": duplicate name " << e.name;
    // The way back from name to value must reach the same entry. An unknown name gives nullopt,
    // which is unequal to every value, so a failed lookup is reported here too.
    EXPECT_EQ(EnumFromName<E>(e.name), e.value) << enumName << ": " << e.name;
    previous = value;
  }
}

// The enumerations are listed by hand, so a new one is checked only after it gets a line here. The
// name is passed as text to tell in a failure message which table is meant.
TEST(GameEnums, EveryTableIsOrderedAndUnique) {
  ExpectWellFormedTable<ECard>("ECard");
  ExpectWellFormedTable<ECardSymbol>("ECardSymbol");
  ExpectWellFormedTable<ECardColor>("ECardColor");
  ExpectWellFormedTable<EField>("EField");
  ExpectWellFormedTable<ECardPoint>("ECardPoint");
  ExpectWellFormedTable<ECardSkill>("ECardSkill");
  ExpectWellFormedTable<ECardFront>("ECardFront");
  ExpectWellFormedTable<ECardBack>("ECardBack");
  ExpectWellFormedTable<ECardTablo>("ECardTablo");
  ExpectWellFormedTable<EGameStep>("EGameStep");
  ExpectWellFormedTable<EMenuState>("EMenuState");
  ExpectWellFormedTable<ECurrency>("ECurrency");
  ExpectWellFormedTable<EProduct>("EProduct");
  ExpectWellFormedTable<EPurchaseResult>("EPurchaseResult");
  ExpectWellFormedTable<EShopTab>("EShopTab");
  ExpectWellFormedTable<ECardDecoState>("ECardDecoState");
  ExpectWellFormedTable<EOffering>("EOffering");
  ExpectWellFormedTable<EPopUp>("EPopUp");
  ExpectWellFormedTable<EFx>("EFx");
  ExpectWellFormedTable<ESound_FX>("ESound_FX");
  ExpectWellFormedTable<ESound_BGM>("ESound_BGM");
  ExpectWellFormedTable<ELanguage>("ELanguage");
  ExpectWellFormedTable<EDebugType>("EDebugType");
  ExpectWellFormedTable<ELand>("ELand");
  ExpectWellFormedTable<EAction>("EAction");
  ExpectWellFormedTable<EState>("EState");
  ExpectWellFormedTable<EFrom>("EFrom");
  ExpectWellFormedTable<EAnimation>("EAnimation");
  ExpectWellFormedTable<ETouch>("ETouch");
  ExpectWellFormedTable<ETouchState>("ETouchState");
  ExpectWellFormedTable<ECatFace>("ECatFace");
  ExpectWellFormedTable<ECatBody>("ECatBody");
  ExpectWellFormedTable<ECatFaceCostume>("ECatFaceCostume");
  ExpectWellFormedTable<ECatHeadCostume>("ECatHeadCostume");
  ExpectWellFormedTable<ESocialLogin>("ESocialLogin");
  ExpectWellFormedTable<CloudStatus>("CloudStatus");
  ExpectWellFormedTable<EAchievement>("EAchievement");
  ExpectWellFormedTable<PushNotification>("PushNotification");
}

TEST(GameEnums, CardNamesFollowSuitAndRank) {
  const char* suits[] = {"C", "S", "H", "D"};
  const char* ranks[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  // 52 cards and End. The loop below covers the cards by value, and End is checked on its own
  // after it.
  ASSERT_EQ(EnumEntries<ECard>().size(), 53u);
  for (int v = 0; v < 52; ++v) {
    // Value 23, for example, is 23 / 13 = 1 and 23 % 13 = 10, so "S_J". The ace is written "1"
    // here, unlike in the sprite names further down, where it is "a".
    const std::string expected = std::string(suits[v / 13]) + "_" + ranks[v % 13];
    EXPECT_EQ(EnumName(Card(v)), expected) << "value " << v;
  }
  EXPECT_EQ(EnumName(ECard::End), "End");
  EXPECT_EQ(static_cast<int>(ECard::End), 52);
}

// Values that are stored or used as resource names, spelled as the game uses them.
TEST(GameEnums, StoredValuesAndResourceNames) {
  // Each row sets the enumerator's number and its name beside literals, so inserting, moving or
  // renaming an entry fails here instead of changing the meaning of stored data.
  struct Row {
    int value;
    int expectedValue;
    std::string_view name;
    std::string_view expectedName;
  };
  // The digits in a name are not its value: tablo_03 is 2, Pattern_00 is 2 and Head_06 is 7. Code
  // that turns a number into one of these has to go through the enumeration.
  const Row rows[] = {
      {static_cast<int>(EFx::Click), 5, EnumName(EFx::Click), "Click"},
      {static_cast<int>(EFx::FlyBalloon), 21, EnumName(EFx::FlyBalloon), "FlyBalloon"},
      {static_cast<int>(EPopUp::RequestPurchase_Explain), 14, EnumName(EPopUp::RequestPurchase_Explain),
       "RequestPurchase_Explain"},
      {static_cast<int>(ECardTablo::tablo_03), 2, EnumName(ECardTablo::tablo_03), "tablo_03"},
      {static_cast<int>(ECardTablo::tablo_12), 11, EnumName(ECardTablo::tablo_12), "tablo_12"},
      {static_cast<int>(ECardBack::card_back_09), 8, EnumName(ECardBack::card_back_09), "card_back_09"},
      {static_cast<int>(ECardFront::card_8_), 7, EnumName(ECardFront::card_8_), "card_8_"},
      {static_cast<int>(ECurrency::AD), 3, EnumName(ECurrency::AD), "AD"},
      {static_cast<int>(ECurrency::End), 7, EnumName(ECurrency::End), "End"},
      {static_cast<int>(EProduct::item_revert_1), 7, EnumName(EProduct::item_revert_1), "item_revert_1"},
      {static_cast<int>(EProduct::None), 21, EnumName(EProduct::None), "None"},
      {static_cast<int>(EShopTab::Heart), 1, EnumName(EShopTab::Heart), "Heart"},
      {static_cast<int>(ESound_FX::Reward), 23, EnumName(ESound_FX::Reward), "Reward"},
      {static_cast<int>(ECatBody::Pattern_00), 2, EnumName(ECatBody::Pattern_00), "Pattern_00"},
      {static_cast<int>(ECatBody::Pattern_09), 11, EnumName(ECatBody::Pattern_09), "Pattern_09"},
      {static_cast<int>(ECatFace::Face_9), 8, EnumName(ECatFace::Face_9), "Face_9"},
      {static_cast<int>(ECatHeadCostume::Head_06), 7, EnumName(ECatHeadCostume::Head_06), "Head_06"},
      {static_cast<int>(ECatFaceCostume::Face_02), 3, EnumName(ECatFaceCostume::Face_02), "Face_02"},
      {static_cast<int>(PushNotification::OneWeek), 4, EnumName(PushNotification::OneWeek), "OneWeek"},
      {static_cast<int>(CloudStatus::ErrorNoData), 3, EnumName(CloudStatus::ErrorNoData), "ErrorNoData"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.value, r.expectedValue) << r.expectedName;
    EXPECT_EQ(r.name, r.expectedName);
  }
}

TEST(GameEnums, UnnamedValuesHaveNoName) {
  EXPECT_EQ(EnumName(static_cast<ECurrency>(2)), "");  // reserved
  EXPECT_EQ(EnumName(static_cast<EProduct>(0)), "");   // reserved
  // A value far outside the table is treated like a reserved one: an empty name, no failure.
  EXPECT_EQ(EnumName(static_cast<EFx>(99)), "");
  // Lookup by name signals failure with nullopt, not with End or None, because those are named
  // entries themselves.
  EXPECT_EQ(EnumFromName<ECurrency>("Gold"), std::nullopt);
  EXPECT_EQ(EnumFromName<ECurrency>("heart"), std::nullopt);  // names are exact
  EXPECT_EQ(EnumFromName<ECurrency>("Skill_Shuffle"), ECurrency::Skill_Shuffle);
}

// --- piles and card identity ------------------------------------------------------

TEST(GameDefinePiles, FoundationsAndGappedPiles) {
  for (const auto& e : EnumEntries<EField>()) {
    // Value 0 belongs to neither group, so a pile that is not a foundation does not automatically
    // have gaps.
    const int v = static_cast<int>(e.value);
    EXPECT_EQ(IsTopField(e.value), v >= 1 && v <= 4) << e.name;
    EXPECT_EQ(StackNeedCardGap(e.value), v >= 5) << e.name;  // the tableau columns and End
  }
}

TEST(GameDefineCards, SymbolColorAndNumberOfEveryValue) {
  // Suit blocks of ECard are clubs, spades, hearts, diamonds.
  const ECardSymbol blockSymbol[] = {ECardSymbol::Clover, ECardSymbol::Spade, ECardSymbol::Heart, ECardSymbol::Diamond};
  // Runs over the real cards only; what the three functions return for End is fixed in the next
  // test.
  for (int v = 0; v < 52; ++v) {
    EXPECT_EQ(GetCardSymbol(Card(v)), blockSymbol[v / 13]) << v;
    // Blocks 2 and 3, hearts and diamonds, are red: values 26 to 51. Value 25, the king of spades,
    // is the last black one.
    EXPECT_EQ(GetCardColor(Card(v)), v / 13 >= 2 ? ECardColor::Red : ECardColor::Black) << v;
    // Numbers count from 0, so an ace is 0 and a king 12, one less than the rank a player reads.
    EXPECT_EQ(GetCardNumber(Card(v)), v % 13) << v;
  }
}

TEST(GameDefineCards, EdgeCases) {
  // End is not a card, yet all three functions return a usable value for it: spade, red and 0. The
  // number equals that of an ace, so callers have to compare with ECard::End to tell them apart.
  EXPECT_EQ(GetCardSymbol(ECard::End), ECardSymbol::Spade);
  EXPECT_EQ(GetCardColor(ECard::End), ECardColor::Red);
  EXPECT_EQ(GetCardNumber(ECard::End), 0);
  EXPECT_EQ(NextCardNum(ECard::C_K), ECard::End);
  // The step from 10 to jack is where names change from digits to letters; by value it is a plain
  // 9 to 10.
  EXPECT_EQ(NextCardNum(ECard::C_10), ECard::C_J);
  EXPECT_EQ(NextCardNum(ECard::C_1), ECard::C_2);
  EXPECT_EQ(NextCardNum(ECard::S_K), ECard::End);  // no wrap into the next suit
  EXPECT_EQ(NextCardNum(ECard::D_Q), ECard::D_K);
  EXPECT_EQ(NextCardNum(ECard::End), ECard::End);  // nothing follows "no card"
  // Low means ace to seven, numbers 0 to 6. End is not low although its number is 0.
  EXPECT_TRUE(IsLow(ECard::S_7));
  EXPECT_FALSE(IsLow(ECard::S_8));
  EXPECT_FALSE(IsLow(ECard::End));
  EXPECT_FALSE(IsA(ECard::End));
}

TEST(GameDefineCards, RankTestsHoldForExactlyFourCards) {
  struct Row {
    // The function pointer lets one loop check all four tests, and the name tells them apart in a
    // failure message.
    const char* name;
    bool (*test)(ECard);
    int rank;
  };
  const Row rows[] = {{"IsA", IsA, 0}, {"IsJ", IsJ, 10}, {"IsQ", IsQ, 11}, {"IsK", IsK, 12}};
  for (const Row& r : rows) {
    int count = 0;
    for (int v = 0; v <= 52; ++v) {
      // The test for v < 52 matters for End: 52 % 13 is 0, so without it End would be expected to
      // be an ace.
      const bool expected = v < 52 && v % 13 == r.rank;
      EXPECT_EQ(r.test(Card(v)), expected) << r.name << " " << v;
      count += r.test(Card(v)) ? 1 : 0;
    }
    // A second check that does not rely on the formula above: one card of the rank in each suit.
    EXPECT_EQ(count, 4) << r.name;
  }
  int low = 0;
  for (int v = 0; v <= 52; ++v) low += IsLow(Card(v)) ? 1 : 0;
  // Seven low ranks in four suits make 28; End would make it 29.
  EXPECT_EQ(low, 28);
}

// --- card sprite names ---------------------------------------------------------------

TEST(GameDefineSprites, FrontNames) {
  // The second design has no front of its own and uses that of the first. Values just past either
  // end of the enumeration give an empty name.
  const std::pair<ECardFront, const char*> rows[] = {
      {ECardFront::card_1_, "card_1_front"}, {ECardFront::card_2_, "card_1_front"},
      {ECardFront::card_3_, "card_3_front"}, {ECardFront::card_4_, "card_4_front"},
      {ECardFront::card_5_, "card_5_front"}, {ECardFront::card_6_, "card_6_front"},
      {ECardFront::card_7_, "card_7_front"}, {ECardFront::card_8_, "card_8_front"},
      {static_cast<ECardFront>(8), ""},      {static_cast<ECardFront>(-1), ""},
  };
  // Printed as a number because the two values outside the enumeration have no name to show.
  for (const auto& [front, expected] : rows) EXPECT_EQ(GetCardFrontImgStr(front), expected) << int(front);
}

TEST(GameDefineSprites, RankNamesOfEveryDesign) {
  // Eight designs share three sets of rank pictures: set 1 serves designs 1, 2, 6 and 8, set 2
  // serves 3, 4 and 7, and set 3 only design 5.
  const std::pair<ECardFront, std::string> patterns[] = {
      {ECardFront::card_1_, "number_1_"}, {ECardFront::card_2_, "number_1_"}, {ECardFront::card_3_, "number_2_"},
      {ECardFront::card_4_, "number_2_"}, {ECardFront::card_5_, "number_3_"}, {ECardFront::card_6_, "number_1_"},
      {ECardFront::card_7_, "number_2_"}, {ECardFront::card_8_, "number_1_"},
  };
  // Sprite names use lower case letters and "a" for the ace, so they cannot be built from the
  // names in ECard.
  const char* rankText[] = {"a", "2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k"};
  for (const auto& [front, prefix] : patterns) {
    for (int v = 0; v < 52; ++v) {
      // The suit has no part in the name: all four cards of a rank share one picture within a
      // design.
      EXPECT_EQ(GetCardNumberImgStr(front, Card(v)), prefix + rankText[v % 13])
          << EnumName(front) << " " << EnumName(Card(v));
    }
  }
  // A case written out in full: the two of diamonds is 3 * 13 + 1 = 40, 40 % 13 is 1, and so the
  // text is "2" after the prefix of design 5.
  EXPECT_EQ(GetCardNumberImgStr(ECardFront::card_5_, ECard::D_2), "number_3_2");
  EXPECT_EQ(GetCardNumberImgStr(static_cast<ECardFront>(8), ECard::D_2), "");
  EXPECT_EQ(GetCardNumberImgStr(static_cast<ECardFront>(-3), ECard::D_2), "");
}

TEST(GameDefineSprites, SmallSymbolsAndBigSymbolsOfNumberCards) {
  // On number cards the big symbol has the same name as the small one. `big` makes a difference
  // only for jack, queen and king, which the next test covers.
  struct Row {
    bool big;
    ECardFront front;
    ECard card;
    const char* expected;
  };
  // The symbol sets are not shared out like the rank sets: designs 4 and 7 take ranks from set 2
  // but symbols from set 1. Diamonds are shortened to "dia". End gets a spade, in line with
  // GetCardSymbol.
  const Row rows[] = {
      {false, ECardFront::card_1_, ECard::C_1, "pattern_1_clover"},
      {false, ECardFront::card_2_, ECard::S_5, "pattern_1_spade"},
      {false, ECardFront::card_3_, ECard::H_9, "pattern_2_heart"},
      {false, ECardFront::card_3_, ECard::C_K, "pattern_2_clover"},  // small symbol of a king
      {false, ECardFront::card_4_, ECard::D_3, "pattern_1_dia"},
      {false, ECardFront::card_5_, ECard::D_2, "pattern_3_dia"},
      {false, ECardFront::card_5_, ECard::S_Q, "pattern_3_spade"},
      {false, ECardFront::card_6_, ECard::H_J, "pattern_1_heart"},
      {false, ECardFront::card_7_, ECard::C_10, "pattern_1_clover"},
      {false, ECardFront::card_8_, ECard::D_K, "pattern_1_dia"},
      {false, ECardFront::card_8_, ECard::End, "pattern_1_spade"},
      {true, ECardFront::card_1_, ECard::H_1, "pattern_1_heart"},
      {true, ECardFront::card_3_, ECard::S_10, "pattern_2_spade"},
      {true, ECardFront::card_5_, ECard::D_2, "pattern_3_dia"},
      {true, ECardFront::card_8_, ECard::C_7, "pattern_1_clover"},
      {false, static_cast<ECardFront>(8), ECard::C_1, ""},
      {true, static_cast<ECardFront>(8), ECard::C_K, ""},
      {false, static_cast<ECardFront>(-1), ECard::C_1, ""},
  };
  for (const Row& r : rows)
    EXPECT_EQ(GetCardSimbolImgStr(r.big, r.front, r.card), r.expected)
        << r.big << " " << int(r.front) << " " << EnumName(r.card);
}

// The picture of every jack, queen and king of every design, suit by suit.
TEST(GameDefineSprites, FacePicturesOfEveryDesignAndSuit) {
  // One row holds a design and a suit block with the three pictures expected, so eight designs in
  // four suits take 32 rows.
  struct Row {
    ECardFront front;
    int suitBlock;  // 0 clubs, 1 spades, 2 hearts, 3 diamonds
    const char* jack;
    const char* queen;
    const char* king;
  };
  // The designs follow four schemes. Designs 1 and 2 have one set of pictures for all suits, named
  // after diamonds. Designs 4, 6 and 7 have one per colour: spades borrow clover, hearts borrow
  // dia. Designs 5 and 8 have one per suit. Design 3 has one per suit too, but shows the king's
  // picture for jack and queen as well.
  const Row rows[] = {
      {ECardFront::card_1_, 0, "card_1_dia_j", "card_1_dia_q", "card_1_dia_k"},
      {ECardFront::card_1_, 1, "card_1_dia_j", "card_1_dia_q", "card_1_dia_k"},
      {ECardFront::card_1_, 2, "card_1_dia_j", "card_1_dia_q", "card_1_dia_k"},
      {ECardFront::card_1_, 3, "card_1_dia_j", "card_1_dia_q", "card_1_dia_k"},
      {ECardFront::card_2_, 0, "card_2_dia_j", "card_2_dia_q", "card_2_dia_k"},
      {ECardFront::card_2_, 1, "card_2_dia_j", "card_2_dia_q", "card_2_dia_k"},
      {ECardFront::card_2_, 2, "card_2_dia_j", "card_2_dia_q", "card_2_dia_k"},
      {ECardFront::card_2_, 3, "card_2_dia_j", "card_2_dia_q", "card_2_dia_k"},
      {ECardFront::card_3_, 0, "card_3_clover_k", "card_3_clover_k", "card_3_clover_k"},
      {ECardFront::card_3_, 1, "card_3_spade_k", "card_3_spade_k", "card_3_spade_k"},
      {ECardFront::card_3_, 2, "card_3_heart_k", "card_3_heart_k", "card_3_heart_k"},
      {ECardFront::card_3_, 3, "card_3_dia_k", "card_3_dia_k", "card_3_dia_k"},
      {ECardFront::card_4_, 0, "card_4_clover_j", "card_4_clover_q", "card_4_clover_k"},
      {ECardFront::card_4_, 1, "card_4_clover_j", "card_4_clover_q", "card_4_clover_k"},
      {ECardFront::card_4_, 2, "card_4_dia_j", "card_4_dia_q", "card_4_dia_k"},
      {ECardFront::card_4_, 3, "card_4_dia_j", "card_4_dia_q", "card_4_dia_k"},
      {ECardFront::card_5_, 0, "card_5_clover_j", "card_5_clover_q", "card_5_clover_k"},
      {ECardFront::card_5_, 1, "card_5_spade_j", "card_5_spade_q", "card_5_spade_k"},
      {ECardFront::card_5_, 2, "card_5_heart_j", "card_5_heart_q", "card_5_heart_k"},
      {ECardFront::card_5_, 3, "card_5_dia_j", "card_5_dia_q", "card_5_dia_k"},
      {ECardFront::card_6_, 0, "card_6_clover_j", "card_6_clover_q", "card_6_clover_k"},
      {ECardFront::card_6_, 1, "card_6_clover_j", "card_6_clover_q", "card_6_clover_k"},
      {ECardFront::card_6_, 2, "card_6_dia_j", "card_6_dia_q", "card_6_dia_k"},
      {ECardFront::card_6_, 3, "card_6_dia_j", "card_6_dia_q", "card_6_dia_k"},
      {ECardFront::card_7_, 0, "card_7_clover_j", "card_7_clover_q", "card_7_clover_k"},
      {ECardFront::card_7_, 1, "card_7_clover_j", "card_7_clover_q", "card_7_clover_k"},
      {ECardFront::card_7_, 2, "card_7_dia_j", "card_7_dia_q", "card_7_dia_k"},
      {ECardFront::card_7_, 3, "card_7_dia_j", "card_7_dia_q", "card_7_dia_k"},
      {ECardFront::card_8_, 0, "card_8_clover_j", "card_8_clover_q", "card_8_clover_k"},
      {ECardFront::card_8_, 1, "card_8_spade_j", "card_8_spade_q", "card_8_spade_k"},
      {ECardFront::card_8_, 2, "card_8_heart_j", "card_8_heart_q", "card_8_heart_k"},
      {ECardFront::card_8_, 3, "card_8_dia_j", "card_8_dia_q", "card_8_dia_k"},
  };
  for (const Row& r : rows) {
    // First card of the suit block; jack, queen and king lie 10, 11 and 12 above it. For hearts
    // the base is 26, so the queen is value 37.
    const int base = r.suitBlock * 13;
    EXPECT_EQ(GetCardSimbolImgStr(true, r.front, Card(base + 10)), r.jack) << EnumName(r.front) << r.suitBlock;
    EXPECT_EQ(GetCardSimbolImgStr(true, r.front, Card(base + 11)), r.queen) << EnumName(r.front) << r.suitBlock;
    EXPECT_EQ(GetCardSimbolImgStr(true, r.front, Card(base + 12)), r.king) << EnumName(r.front) << r.suitBlock;
  }
  // Borrowing within a colour, written out by card name and so independent of the arithmetic
  // above: hearts show dia, spades show clover.
  EXPECT_EQ(GetCardSimbolImgStr(true, ECardFront::card_4_, ECard::H_Q), "card_4_dia_q");
  EXPECT_EQ(GetCardSimbolImgStr(true, ECardFront::card_4_, ECard::S_Q), "card_4_clover_q");
}

// --- economy ------------------------------------------------------------------------

TEST(GameDefineEconomy, SkillCurrencies) {
  EXPECT_EQ(GetCurrencyIDFromCardSkill(ECardSkill::Revert), ECurrency::Skill_Revert);
  EXPECT_EQ(GetCurrencyIDFromCardSkill(ECardSkill::BottomDeal), ECurrency::Skill_BottomDeal);
  EXPECT_EQ(GetCurrencyIDFromCardSkill(ECardSkill::Shuffle), ECurrency::Skill_Shuffle);
  // A skill outside the enumeration gives End, which stands for no currency here and in turn has
  // no icon in the table below.
  EXPECT_EQ(GetCurrencyIDFromCardSkill(static_cast<ECardSkill>(3)), ECurrency::End);

  // The icon numbers do not follow the order in which the skills are listed: Revert has 2 and
  // BottomDeal has 1. Currencies that are not skills give an empty name.
  const std::pair<ECurrency, const char*> icons[] = {
      {ECurrency::Skill_Revert, "icon_skill2"},
      {ECurrency::Skill_BottomDeal, "icon_skill1"},
      {ECurrency::Skill_Shuffle, "icon_skill3"},
      {ECurrency::Fish, ""},
      {ECurrency::Heart, ""},
      {ECurrency::AD, ""},
      {ECurrency::End, ""},
  };
  for (const auto& [currency, expected] : icons) EXPECT_EQ(GetSkillIconName(currency), expected) << int(currency);
}

TEST(GameDefineEconomy, EveryProductsIconAndDailyLimit) {
  // Icon and limit stand in one row because both functions are asked about the same product.
  struct Row {
    EProduct product;
    const char* icon;
    int maxCount;
  };
  // The icon depends on the skill, not on the pack: all three revert products and the ad for a
  // revert show icon_skill2, as GetSkillIconName does. Of the ad products, the balloon is the
  // exception, with no icon and a limit of 0, where the others have 5.
  const Row rows[] = {
      {EProduct::item_revert_1, "icon_skill2", 0},
      {EProduct::item_revert_2, "icon_skill2", 0},
      {EProduct::item_revert_3, "icon_skill2", 0},
      {EProduct::item_bottomdeal_1, "icon_skill1", 0},
      {EProduct::item_bottomdeal_2, "icon_skill1", 0},
      {EProduct::item_bottomdeal_3, "icon_skill1", 0},
      {EProduct::item_shuffle_1, "icon_skill3", 0},
      {EProduct::item_shuffle_2, "icon_skill3", 0},
      {EProduct::item_shuffle_3, "icon_skill3", 0},
      {EProduct::ad_heart, "shop_heart_1", 5},
      {EProduct::ad_item_balloon, "", 0},
      {EProduct::ad_item_revert, "icon_skill2", 5},
      {EProduct::ad_item_bottomdeal, "icon_skill1", 5},
      {EProduct::ad_item_shuffle, "icon_skill3", 5},
      {EProduct::None, "", 0},
      {static_cast<EProduct>(3), "", 0},
  };
  for (const Row& r : rows) {
    // EnumName may be empty for a value without a name, so such a row shows up in a failure
    // message only by its expected values.
    EXPECT_EQ(GetProductIconName(r.product), r.icon) << EnumName(r.product);
    EXPECT_EQ(GetADRewardMaxCount(r.product), r.maxCount) << EnumName(r.product);
  }
  EXPECT_EQ(GetOfferingIconName(EOffering::Fish), "food_1");
  EXPECT_EQ(GetOfferingIconName(EOffering::None), "");
}

// --- links the wiring sets ------------------------------------------------------------------

TEST(GameDefineRequired, APresentLinkPassesSilently) {
  std::vector<std::string> errors;
  // The listener keeps a reference to `errors`, so it must be removed before that vector goes out
  // of scope.
  const int listener = engine::Log::AddListener([&errors](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  // The value 0 is deliberate in effect: Required looks at the address, so a link to something
  // that is zero still counts as present.
  const int link = 0;
  EXPECT_TRUE(Required(&link, "the bottom menu"));
  engine::Log::RemoveListener(listener);
  EXPECT_TRUE(errors.empty());
}

#ifdef NDEBUG
TEST(GameDefineRequired, AMissingLinkIsLoggedAndReportedInRelease) {
  std::vector<std::string> errors;
  const int listener = engine::Log::AddListener([&errors](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  // EXPECT and not ASSERT: a failed ASSERT would return at once, skip RemoveListener and leave a
  // listener with a reference to a destroyed vector.
  EXPECT_FALSE(Required(nullptr, "the bottom menu"));
  engine::Log::RemoveListener(listener);
  // The listener is gone by this point, so leaving early is harmless; the size must be right
  // before errors[0] is read.
  ASSERT_EQ(errors.size(), 1u);
  // The compiler joins the literal with __FILE__, so the message must name this file, the place of
  // the call. Searching for a part leaves the line number after it open.
  EXPECT_NE(errors[0].find("Missing link: the bottom menu (" __FILE__), std::string::npos) << errors[0];
}
#else
// Built only without NDEBUG, where a missing link ends the process instead of returning false.
// GoogleTest runs suites whose names end in DeathTest before the others.
TEST(GameDefineRequiredDeathTest, AMissingLinkStopsADebugBuildWithItsNameAndPlace) {
  // In this style the child process starts the test program afresh and runs only this test,
  // instead of continuing from a fork, which is unreliable once other threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The pattern is matched against the child's stderr. The brackets are escaped, `.*` accepts any
  // directory before the file name, and `[0-9]+` any line, so moving the call does not break the
  // test.
  EXPECT_DEATH(Required(nullptr, "the bottom menu"), "Missing link: the bottom menu \\(.*GameDefineTest.cpp:[0-9]+\\)");
}
#endif

}  // namespace
