/*
 * Pairs each enumeration with a compile-time table of its values and names, which gives lookup
 * code the data to turn a number into a name or a name into a value. The table sits in an
 * EnumTraits specialisation right after its enumeration, so the enumeration's type alone picks the
 * table. Nothing here runs or holds changeable state. A new value needs both an enumerator and a
 * row, because the compiler does not compare the two. A row's position equals its value in the
 * tables that start at 0 without gaps; ECurrency, EProduct, EShopTab and PushNotification break
 * that pattern, so find rows by value, not by index.
 */
#pragma once
// Every shared enumeration of the game with its values and names. The numbers
// are stored in the player's saved data: never renumber them. The names are
// template, sprite and sound names, so each table spells them exactly.
//
// [SECTIONS] Cards and table · Economy · Interface, effects and sound ·
//            Island and cats · Services

#include <cstdint>

#include "core/EnumNames.h"

// --- Cards and table -------------------------------------------------------

// Card identity: suit block x 13 + rank index; suits clubs, spades, hearts, diamonds; End is no card.
enum class ECard : int32_t {
  // Clubs fill 0 to 12. Because the ace of clubs is 0, a zero-initialised ECard is a real card; a
  // slot meant to be empty has to be set to End explicitly.
  C_1 = 0,
  C_2 = 1,
  C_3 = 2,
  C_4 = 3,
  C_5 = 4,
  C_6 = 5,
  C_7 = 6,
  C_8 = 7,
  C_9 = 8,
  C_10 = 9,
  // The rank index is one below the printed number, so the ten is 9 and jack, queen and king
  // continue with 10, 11 and 12.
  C_J = 10,
  C_Q = 11,
  C_K = 12,
  // Spades fill 13 to 25. Dividing by 13 gives the block and the remainder gives the rank index:
  // S_5 is 17, so 17 / 13 = 1 and 17 % 13 = 4.
  S_1 = 13,
  S_2 = 14,
  S_3 = 15,
  S_4 = 16,
  S_5 = 17,
  S_6 = 18,
  S_7 = 19,
  S_8 = 20,
  S_9 = 21,
  S_10 = 22,
  S_J = 23,
  S_Q = 24,
  S_K = 25,
  // Hearts fill 26 to 38 and open the red half of the deck. For a real card, value / 26 therefore
  // gives the number of its ECardColor: S_K is 25 and gives 0, H_1 is 26 and gives 1.
  H_1 = 26,
  H_2 = 27,
  H_3 = 28,
  H_4 = 29,
  H_5 = 30,
  H_6 = 31,
  H_7 = 32,
  H_8 = 33,
  H_9 = 34,
  H_10 = 35,
  H_J = 36,
  H_Q = 37,
  H_K = 38,
  // Diamonds fill 39 to 51. The next card up in a suit is value + 1 only below the king: H_K + 1
  // is 39, which is this ace of another suit.
  D_1 = 39,
  D_2 = 40,
  D_3 = 41,
  D_4 = 42,
  D_5 = 43,
  D_6 = 44,
  D_7 = 45,
  D_8 = 46,
  D_9 = 47,
  D_10 = 48,
  D_J = 49,
  D_Q = 50,
  D_K = 51,
  // Equals the number of real cards, so it serves as a loop bound or array size. Test for it
  // before decoding: 52 / 13 = 4 and 52 % 13 = 0 would read as the ace of a fifth suit.
  End = 52
};
// A full specialisation of the template that EnumNames.h supplies. It has to be visible before
// code asks for the names of ECard, which is why it stands next to the enumeration.
template <>
struct EnumTraits<ECard> {
  // The array length comes from the initialisers: 52 cards and End make 53 rows. Code that walks
  // the rows to visit cards must leave out the last one.
  static constexpr EnumEntry<ECard> entries[] = {
      {ECard::C_1, "C_1"},   {ECard::C_2, "C_2"}, {ECard::C_3, "C_3"},   {ECard::C_4, "C_4"},   {ECard::C_5, "C_5"},
      {ECard::C_6, "C_6"},   {ECard::C_7, "C_7"}, {ECard::C_8, "C_8"},   {ECard::C_9, "C_9"},   {ECard::C_10, "C_10"},
      {ECard::C_J, "C_J"},   {ECard::C_Q, "C_Q"}, {ECard::C_K, "C_K"},   {ECard::S_1, "S_1"},   {ECard::S_2, "S_2"},
      {ECard::S_3, "S_3"},   {ECard::S_4, "S_4"}, {ECard::S_5, "S_5"},   {ECard::S_6, "S_6"},   {ECard::S_7, "S_7"},
      {ECard::S_8, "S_8"},   {ECard::S_9, "S_9"}, {ECard::S_10, "S_10"}, {ECard::S_J, "S_J"},   {ECard::S_Q, "S_Q"},
      {ECard::S_K, "S_K"},   {ECard::H_1, "H_1"}, {ECard::H_2, "H_2"},   {ECard::H_3, "H_3"},   {ECard::H_4, "H_4"},
      {ECard::H_5, "H_5"},   {ECard::H_6, "H_6"}, {ECard::H_7, "H_7"},   {ECard::H_8, "H_8"},   {ECard::H_9, "H_9"},
      {ECard::H_10, "H_10"}, {ECard::H_J, "H_J"}, {ECard::H_Q, "H_Q"},   {ECard::H_K, "H_K"},   {ECard::D_1, "D_1"},
      {ECard::D_2, "D_2"},   {ECard::D_3, "D_3"}, {ECard::D_4, "D_4"},   {ECard::D_5, "D_5"},   {ECard::D_6, "D_6"},
      {ECard::D_7, "D_7"},   {ECard::D_8, "D_8"}, {ECard::D_9, "D_9"},   {ECard::D_10, "D_10"}, {ECard::D_J, "D_J"},
      {ECard::D_Q, "D_Q"},   {ECard::D_K, "D_K"}, {ECard::End, "End"}};
};

// Suit symbols; their order differs from the suit order of ECard.
enum class ECardSymbol : int32_t { Clover = 0, Heart = 1, Diamond = 2, Spade = 3 };
// A suit block of ECard cannot be cast to this type. H_5 is 30 and 30 / 13 = 2, which would be
// Diamond here. The blocks 0, 1, 2, 3 correspond to Clover 0, Spade 3, Heart 1 and Diamond 2.
template <>
struct EnumTraits<ECardSymbol> {
  // The names are Clover and Spade in the singular, not the letters C and S that begin the card
  // names, so a card's name gives no direct key into this table.
  static constexpr EnumEntry<ECardSymbol> entries[] = {{ECardSymbol::Clover, "Clover"},
                                                       {ECardSymbol::Heart, "Heart"},
                                                       {ECardSymbol::Diamond, "Diamond"},
                                                       {ECardSymbol::Spade, "Spade"}};
};

// The colour decides by suit: Clover and Spade are black, Heart and Diamond red. In ECardSymbol
// the two red suits lie in the middle, at 1 and 2, so a single comparison separates the colours
// only in ECard order.
enum class ECardColor : int32_t { Black = 0, Red = 1 };
template <>
struct EnumTraits<ECardColor> {
  static constexpr EnumEntry<ECardColor> entries[] = {{ECardColor::Black, "Black"}, {ECardColor::Red, "Red"}};
};

// The twelve piles: Bag (stock and waste), the foundations Top_1..4, the tableau columns Field_1..7.
enum class EField : int32_t {
  // A zero-initialised EField names this pile, not the lack of one; End is the value that stands
  // outside the piles.
  Bag = 0,
  // The foundations are consecutive, so value - 1 gives a foundation index from 0 to 3: Top_3 is 3
  // and has index 2. The number in the name carries no suit.
  Top_1 = 1,
  Top_2 = 2,
  Top_3 = 3,
  Top_4 = 4,
  // The columns are consecutive as well, so value - 5 gives a column index from 0 to 6: Field_4 is
  // 8 and has index 3. A range test from Field_1 to Field_7 recognises a column, and inserting a
  // pile before it would break both.
  Field_1 = 5,
  Field_2 = 6,
  Field_3 = 7,
  Field_4 = 8,
  Field_5 = 9,
  Field_6 = 10,
  Field_7 = 11,
  // One past the last pile and equal to their number. An array sized by it has slots 0 to 11, so
  // End itself must not be used as an index.
  End = 12
};
template <>
struct EnumTraits<EField> {
  // Thirteen rows, since End has a name too; a stored name can therefore resolve to End, which is
  // not a pile.
  static constexpr EnumEntry<EField> entries[] = {
      {EField::Bag, "Bag"},         {EField::Top_1, "Top_1"},     {EField::Top_2, "Top_2"},
      {EField::Top_3, "Top_3"},     {EField::Top_4, "Top_4"},     {EField::Field_1, "Field_1"},
      {EField::Field_2, "Field_2"}, {EField::Field_3, "Field_3"}, {EField::Field_4, "Field_4"},
      {EField::Field_5, "Field_5"}, {EField::Field_6, "Field_6"}, {EField::Field_7, "Field_7"},
      {EField::End, "End"}};
};

// These numbers are not those of EField: Foundation is 2 here, while 2 in EField is Top_2.
// Converting between the two needs a mapping, not a cast.
enum class ECardPoint : int32_t { Tableau = 0, Waist = 1, Foundation = 2 };
template <>
struct EnumTraits<ECardPoint> {
  static constexpr EnumEntry<ECardPoint> entries[] = {
      {ECardPoint::Tableau, "Tableau"}, {ECardPoint::Waist, "Waist"}, {ECardPoint::Foundation, "Foundation"}};
};

// The order is the same as that of the skill currencies, which start at 4, so ECurrency is skill +
// 4: Shuffle is 2 and Skill_Shuffle is 6. Reordering either list would break that relation.
enum class ECardSkill : int32_t { Revert = 0, BottomDeal = 1, Shuffle = 2 };
template <>
struct EnumTraits<ECardSkill> {
  // Putting "Skill_" before a name in this table gives the matching name in the ECurrency table,
  // for example "Skill_BottomDeal".
  static constexpr EnumEntry<ECardSkill> entries[] = {
      {ECardSkill::Revert, "Revert"}, {ECardSkill::BottomDeal, "BottomDeal"}, {ECardSkill::Shuffle, "Shuffle"}};
};

// Card-front designs; the names are sprite-name prefixes.
enum class ECardFront : int32_t {
  // The value is one below the number in the name, so card_8_ is 7. The closing underscore belongs
  // to the name, because the rest of the sprite name is joined on after it.
  card_1_ = 0,
  card_2_ = 1,
  card_3_ = 2,
  card_4_ = 3,
  card_5_ = 4,
  card_6_ = 5,
  card_7_ = 6,
  card_8_ = 7
};
template <>
struct EnumTraits<ECardFront> {
  // There is no End value, so the number of designs is the number of rows, 8. A number read from
  // saved data has to be below that before it is used as a design.
  static constexpr EnumEntry<ECardFront> entries[] = {
      {ECardFront::card_1_, "card_1_"}, {ECardFront::card_2_, "card_2_"}, {ECardFront::card_3_, "card_3_"},
      {ECardFront::card_4_, "card_4_"}, {ECardFront::card_5_, "card_5_"}, {ECardFront::card_6_, "card_6_"},
      {ECardFront::card_7_, "card_7_"}, {ECardFront::card_8_, "card_8_"}};
};

// Card-back designs; the names are sprite names.
enum class ECardBack : int32_t {
  // The number in the name has two digits, unlike that in ECardFront, so a name built from a
  // number needs the leading zero: value 0 gives "card_back_01", not "card_back_1".
  card_back_01 = 0,
  card_back_02 = 1,
  card_back_03 = 2,
  card_back_04 = 3,
  card_back_05 = 4,
  card_back_06 = 5,
  card_back_07 = 6,
  card_back_08 = 7,
  card_back_09 = 8
};
template <>
struct EnumTraits<ECardBack> {
  // Nine backs against eight fronts: the two sets are separate, and a back's number is not always
  // a valid front. Value 8 is card_back_09 but has no card front.
  static constexpr EnumEntry<ECardBack> entries[] = {
      {ECardBack::card_back_01, "card_back_01"}, {ECardBack::card_back_02, "card_back_02"},
      {ECardBack::card_back_03, "card_back_03"}, {ECardBack::card_back_04, "card_back_04"},
      {ECardBack::card_back_05, "card_back_05"}, {ECardBack::card_back_06, "card_back_06"},
      {ECardBack::card_back_07, "card_back_07"}, {ECardBack::card_back_08, "card_back_08"},
      {ECardBack::card_back_09, "card_back_09"}};
};

// Table backgrounds; the names are template names under "Prefabs/Tablo".
enum class ECardTablo : int32_t {
  // The default after zero-initialisation is the first table. As with the card backs, the number
  // in the name is value + 1 with two digits, so tablo_10 is 9.
  tablo_01 = 0,
  tablo_02 = 1,
  tablo_03 = 2,
  tablo_04 = 3,
  tablo_05 = 4,
  tablo_06 = 5,
  tablo_07 = 6,
  tablo_08 = 7,
  tablo_09 = 8,
  tablo_10 = 9,
  tablo_11 = 10,
  tablo_12 = 11
};
template <>
struct EnumTraits<ECardTablo> {
  // Twelve rows and no end marker: a new background goes after tablo_12 with value 12, which
  // leaves the numbers already saved unchanged.
  static constexpr EnumEntry<ECardTablo> entries[] = {
      {ECardTablo::tablo_01, "tablo_01"}, {ECardTablo::tablo_02, "tablo_02"}, {ECardTablo::tablo_03, "tablo_03"},
      {ECardTablo::tablo_04, "tablo_04"}, {ECardTablo::tablo_05, "tablo_05"}, {ECardTablo::tablo_06, "tablo_06"},
      {ECardTablo::tablo_07, "tablo_07"}, {ECardTablo::tablo_08, "tablo_08"}, {ECardTablo::tablo_09, "tablo_09"},
      {ECardTablo::tablo_10, "tablo_10"}, {ECardTablo::tablo_11, "tablo_11"}, {ECardTablo::tablo_12, "tablo_12"}};
};

// Steps of the play screen.
enum class EGameStep : int32_t { Initialize = 0, Ready = 1, Play = 2, Hide = 3, Clear = 4 };
template <>
struct EnumTraits<EGameStep> {
  // The values rise in the order of the list, but they are labels: nothing in this type stops a
  // jump from one step to any other, so the code that sets the step has to keep the order.
  static constexpr EnumEntry<EGameStep> entries[] = {{EGameStep::Initialize, "Initialize"},
                                                     {EGameStep::Ready, "Ready"},
                                                     {EGameStep::Play, "Play"},
                                                     {EGameStep::Hide, "Hide"},
                                                     {EGameStep::Clear, "Clear"}};
};

// Positions of the bottom menu.
enum class EMenuState : int32_t { Close = 0, Hide = 1, ReadyToStart = 2, Open = 3, GameClear = 4 };
// Hide is 1 here and 3 in EGameStep. Both are scoped enumerations, so the compiler rejects a
// comparison between them unless one is cast.
template <>
struct EnumTraits<EMenuState> {
  static constexpr EnumEntry<EMenuState> entries[] = {{EMenuState::Close, "Close"},
                                                      {EMenuState::Hide, "Hide"},
                                                      {EMenuState::ReadyToStart, "ReadyToStart"},
                                                      {EMenuState::Open, "Open"},
                                                      {EMenuState::GameClear, "GameClear"}};
};

// --- Economy ---------------------------------------------------------------

// Counted currencies; the skill items are currencies too. Value 2 is reserved; AD means paid by watching an
// advertisement.
enum class ECurrency : int32_t {
  // Zero is a real currency, so a field that was never set reads as Fish and not as missing.
  Fish = 0,
  Heart = 1,
  // The value jumps from 1 to 3. Filling the gap with a new currency would give a meaning to the
  // reserved number, so new ones need another place.
  AD = 3,
  // The three skill items are consecutive, from 4 to 6, so value - 4 gives the ECardSkill:
  // Skill_BottomDeal is 5 and gives 1.
  Skill_Revert = 4,
  Skill_BottomDeal = 5,
  Skill_Shuffle = 6,
  // One past the highest value, but not the number of currencies, which is 6. A loop from 0 up to
  // End also meets the reserved 2, which has no row in the table, and has to skip it.
  End = 7
};
template <>
struct EnumTraits<ECurrency> {
  // The gap shifts the rows: AD has value 3 but is row 2, and Skill_Revert has value 4 but is row
  // 3. Indexing with a currency's value would return the name of the next row.
  static constexpr EnumEntry<ECurrency> entries[] = {{ECurrency::Fish, "Fish"},
                                                     {ECurrency::Heart, "Heart"},
                                                     {ECurrency::AD, "AD"},
                                                     {ECurrency::Skill_Revert, "Skill_Revert"},
                                                     {ECurrency::Skill_BottomDeal, "Skill_BottomDeal"},
                                                     {ECurrency::Skill_Shuffle, "Skill_Shuffle"},
                                                     {ECurrency::End, "End"}};
};

// Products of the catalogue; values 0 to 6 are reserved.
enum class EProduct : int32_t {
  // The skill packs come in groups of three in ECardSkill order, so a pack is 7 + 3 x skill +
  // (size - 1). For the second shuffle pack, 7 + 3 x 2 + 1 = 14, which is item_shuffle_2.
  item_revert_1 = 7,
  item_revert_2 = 8,
  item_revert_3 = 9,
  item_bottomdeal_1 = 10,
  item_bottomdeal_2 = 11,
  item_bottomdeal_3 = 12,
  item_shuffle_1 = 13,
  item_shuffle_2 = 14,
  item_shuffle_3 = 15,
  // From here the names begin with ad_, so the products form two ranges: 7 to 15 for the packs and
  // 16 to 20 for these.
  ad_heart = 16,
  ad_item_balloon = 17,
  // One product per skill, in ECardSkill order again: value - 18 gives the skill, so
  // ad_item_shuffle, 20, gives 2.
  ad_item_revert = 18,
  ad_item_bottomdeal = 19,
  ad_item_shuffle = 20,
  // The empty value is 21, not 0. A zero-initialised EProduct equals no enumerator at all, so a
  // variable that means no product must be set to None.
  None = 21
};
template <>
struct EnumTraits<EProduct> {
  // Row 0 holds value 7, so a row's position is value - 7: ad_heart is 16 and sits in row 9. A
  // lookup for a reserved value from 0 to 6 finds no row.
  static constexpr EnumEntry<EProduct> entries[] = {{EProduct::item_revert_1, "item_revert_1"},
                                                    {EProduct::item_revert_2, "item_revert_2"},
                                                    {EProduct::item_revert_3, "item_revert_3"},
                                                    {EProduct::item_bottomdeal_1, "item_bottomdeal_1"},
                                                    {EProduct::item_bottomdeal_2, "item_bottomdeal_2"},
                                                    {EProduct::item_bottomdeal_3, "item_bottomdeal_3"},
                                                    {EProduct::item_shuffle_1, "item_shuffle_1"},
                                                    {EProduct::item_shuffle_2, "item_shuffle_2"},
                                                    {EProduct::item_shuffle_3, "item_shuffle_3"},
                                                    {EProduct::ad_heart, "ad_heart"},
                                                    {EProduct::ad_item_balloon, "ad_item_balloon"},
                                                    {EProduct::ad_item_revert, "ad_item_revert"},
                                                    {EProduct::ad_item_bottomdeal, "ad_item_bottomdeal"},
                                                    {EProduct::ad_item_shuffle, "ad_item_shuffle"},
                                                    {EProduct::None, "None"}};
};

// Success is 0, so a zero-initialised result already reads as Purchased. Give the variable one of
// the other values until the real outcome is known.
enum class EPurchaseResult : int32_t { Purchased = 0, Cancelled = 1, PurchasingUnavailable = 2 };
template <>
struct EnumTraits<EPurchaseResult> {
  static constexpr EnumEntry<EPurchaseResult> entries[] = {
      {EPurchaseResult::Purchased, "Purchased"},
      {EPurchaseResult::Cancelled, "Cancelled"},
      {EPurchaseResult::PurchasingUnavailable, "PurchasingUnavailable"}};
};

// Value 0 is reserved.
enum class EShopTab : int32_t { Heart = 1, Item = 2, Front = 3, Back = 4, Tableau = 5 };
// Because the tabs start at 1, a zeroed EShopTab matches none of them, and a tab's position in a
// list counted from 0 is value - 1.
template <>
struct EnumTraits<EShopTab> {
  // The name "Heart" also occurs in ECurrency and ECardSymbol. A name is unique only within its
  // own table, so a lookup needs the right enumeration type.
  static constexpr EnumEntry<EShopTab> entries[] = {{EShopTab::Heart, "Heart"},
                                                    {EShopTab::Item, "Item"},
                                                    {EShopTab::Front, "Front"},
                                                    {EShopTab::Back, "Back"},
                                                    {EShopTab::Tableau, "Tableau"}};
};

// The three states exclude one another, and a zero-initialised one reads as Used, so work out the
// state before showing it.
enum class ECardDecoState : int32_t { Used = 0, Usable = 1, Buyable = 2 };
template <>
struct EnumTraits<ECardDecoState> {
  static constexpr EnumEntry<ECardDecoState> entries[] = {
      {ECardDecoState::Used, "Used"}, {ECardDecoState::Usable, "Usable"}, {ECardDecoState::Buyable, "Buyable"}};
};

// None is 1 here, not 0 as in EFx or ESound_FX: a zeroed offering means Fish.
enum class EOffering : int32_t { Fish = 0, None = 1 };
template <>
struct EnumTraits<EOffering> {
  static constexpr EnumEntry<EOffering> entries[] = {{EOffering::Fish, "Fish"}, {EOffering::None, "None"}};
};

// --- Interface, effects and sound ------------------------------------------

// Pop-up kinds; the names are template names under "Prefabs/PopUp".
enum class EPopUp : int32_t {
  // The first two kinds share a stem and differ in their ending, so a lookup has to compare the
  // full name; "Option" alone matches no row.
  Option_main = 0,
  Option_game = 1,
  HowToPlay = 2,
  Shop = 3,
  Box = 4,
  Purchased = 5,
  CardShop = 6,
  DecoPurchased = 7,
  StopBox = 8,
  RetryBox = 9,
  DailyReward = 10,
  RequestPurchase = 11,
  Language = 12,
  PresentBalloon = 13,
  // This name begins with that of RequestPurchase, 11, so a test on the start of the name would
  // mix up the two pop-ups.
  RequestPurchase_Explain = 14,
  // The empty value lies inside the range, with real pop-ups after it. It is not an end marker: a
  // loop that stops at None would miss the values 16 to 19.
  None = 15,
  NoMoves = 16,
  Statistics = 17,
  Leaderboard = 18,  // the game services' screens, drawn by the game
  Achievement = 19
};
template <>
struct EnumTraits<EPopUp> {
  // Twenty rows in value order, including one for None, so code that loads a template for each row
  // has to pass over row 15.
  static constexpr EnumEntry<EPopUp> entries[] = {{EPopUp::Option_main, "Option_main"},
                                                  {EPopUp::Option_game, "Option_game"},
                                                  {EPopUp::HowToPlay, "HowToPlay"},
                                                  {EPopUp::Shop, "Shop"},
                                                  {EPopUp::Box, "Box"},
                                                  {EPopUp::Purchased, "Purchased"},
                                                  {EPopUp::CardShop, "CardShop"},
                                                  {EPopUp::DecoPurchased, "DecoPurchased"},
                                                  {EPopUp::StopBox, "StopBox"},
                                                  {EPopUp::RetryBox, "RetryBox"},
                                                  {EPopUp::DailyReward, "DailyReward"},
                                                  {EPopUp::RequestPurchase, "RequestPurchase"},
                                                  {EPopUp::Language, "Language"},
                                                  {EPopUp::PresentBalloon, "PresentBalloon"},
                                                  {EPopUp::RequestPurchase_Explain, "RequestPurchase_Explain"},
                                                  {EPopUp::None, "None"},
                                                  {EPopUp::NoMoves, "NoMoves"},
                                                  {EPopUp::Statistics, "Statistics"},
                                                  {EPopUp::Leaderboard, "Leaderboard"},
                                                  {EPopUp::Achievement, "Achievement"}};
};

// Effects; the names are template names under "Prefabs/Fx".
enum class EFx : int32_t {
  // Zero means no effect, so a zero-initialised EFx field asks for nothing.
  None = 0,
  WaterBubble = 1,
  FireCrecker = 2,
  FogCloud = 3,
  WhiteBox = 4,
  Click = 5,
  // Spelled differently from BottomDeal in ECardSkill. The template is found by this exact string,
  // so a name derived from the skill would not match it.
  ButtomDealFine = 6,
  FallingFish = 7,
  FlyStar = 8,
  PriestEffect = 9,
  Dust = 10,
  BoxExclamation = 11,
  BoxNote = 12,
  BoxHeart = 13,
  PopFish = 14,
  FlyHeart = 15,
  PopDust = 16,
  // The two currency effects follow ECurrency: 17 + Fish (0) is 17 and 17 + Heart (1) is 18. It
  // goes no further, because 19 is AddCurrency, so the sum must not be used for the other
  // currencies.
  GetCurrency_Fish = 17,
  GetCurrency_Heart = 18,
  AddCurrency = 19,
  BoxAnnoying = 20,
  FlyBalloon = 21
};
template <>
struct EnumTraits<EFx> {
  // The row and the enumerator must be changed together with the template: the compiler does not
  // check the string, so a mismatch shows only when the name is looked up.
  static constexpr EnumEntry<EFx> entries[] = {{EFx::None, "None"},
                                               {EFx::WaterBubble, "WaterBubble"},
                                               {EFx::FireCrecker, "FireCrecker"},
                                               {EFx::FogCloud, "FogCloud"},
                                               {EFx::WhiteBox, "WhiteBox"},
                                               {EFx::Click, "Click"},
                                               {EFx::ButtomDealFine, "ButtomDealFine"},
                                               {EFx::FallingFish, "FallingFish"},
                                               {EFx::FlyStar, "FlyStar"},
                                               {EFx::PriestEffect, "PriestEffect"},
                                               {EFx::Dust, "Dust"},
                                               {EFx::BoxExclamation, "BoxExclamation"},
                                               {EFx::BoxNote, "BoxNote"},
                                               {EFx::BoxHeart, "BoxHeart"},
                                               {EFx::PopFish, "PopFish"},
                                               {EFx::FlyHeart, "FlyHeart"},
                                               {EFx::PopDust, "PopDust"},
                                               {EFx::GetCurrency_Fish, "GetCurrency_Fish"},
                                               {EFx::GetCurrency_Heart, "GetCurrency_Heart"},
                                               {EFx::AddCurrency, "AddCurrency"},
                                               {EFx::BoxAnnoying, "BoxAnnoying"},
                                               {EFx::FlyBalloon, "FlyBalloon"}};
};

// Sound effects.
enum class ESound_FX : int32_t {
  // Zero means no sound, which makes it a usable default for an optional sound field.
  None = 0,
  // The five waves have the value of their own number, so a step from 1 to 5 can be cast directly;
  // 6 is already Button and 0 is None.
  wave1 = 1,
  wave2 = 2,
  wave3 = 3,
  wave4 = 4,
  wave5 = 5,
  Button = 6,
  // The number in the name is value - 6, so the four sounds run from 7 to 10. A rising series has
  // to stop at slect4, since the next value is cat1.
  slect1 = 7,
  slect2 = 8,
  slect3 = 9,
  slect4 = 10,
  // The three cat sounds are consecutive, so 11 plus a number from 0 to 2 picks one of them;
  // cat_angry lies apart at 20 and is outside such a choice.
  cat1 = 11,
  cat2 = 12,
  cat3 = 13,
  // An ordinary sound in spite of its ending, not a bound: sounds continue up to 23. It also does
  // not follow slect4, which is 10.
  slect_End = 14,
  Pop = 15,
  Building = 16,
  Suffle_start = 17,
  Suffle_end = 18,
  PopSlide = 19,
  cat_angry = 20,
  tada = 21,
  Coin_Change = 22,
  Reward = 23
};
template <>
struct EnumTraits<ESound_FX> {
  // With None there are 24 rows. No value marks the end, so the number of sounds has to come from
  // this array.
  static constexpr EnumEntry<ESound_FX> entries[] = {{ESound_FX::None, "None"},
                                                     {ESound_FX::wave1, "wave1"},
                                                     {ESound_FX::wave2, "wave2"},
                                                     {ESound_FX::wave3, "wave3"},
                                                     {ESound_FX::wave4, "wave4"},
                                                     {ESound_FX::wave5, "wave5"},
                                                     {ESound_FX::Button, "Button"},
                                                     {ESound_FX::slect1, "slect1"},
                                                     {ESound_FX::slect2, "slect2"},
                                                     {ESound_FX::slect3, "slect3"},
                                                     {ESound_FX::slect4, "slect4"},
                                                     {ESound_FX::cat1, "cat1"},
                                                     {ESound_FX::cat2, "cat2"},
                                                     {ESound_FX::cat3, "cat3"},
                                                     {ESound_FX::slect_End, "slect_End"},
                                                     {ESound_FX::Pop, "Pop"},
                                                     {ESound_FX::Building, "Building"},
                                                     {ESound_FX::Suffle_start, "Suffle_start"},
                                                     {ESound_FX::Suffle_end, "Suffle_end"},
                                                     {ESound_FX::PopSlide, "PopSlide"},
                                                     {ESound_FX::cat_angry, "cat_angry"},
                                                     {ESound_FX::tada, "tada"},
                                                     {ESound_FX::Coin_Change, "Coin_Change"},
                                                     {ESound_FX::Reward, "Reward"}};
};

// The enumerator can be called main because a scoped enumeration keeps its names to itself; it is
// reached as ESound_BGM::main and does not clash with the program's main function.
enum class ESound_BGM : int32_t { main = 0 };
template <>
struct EnumTraits<ESound_BGM> {
  static constexpr EnumEntry<ESound_BGM> entries[] = {{ESound_BGM::main, "main"}};
};

// None means not chosen yet.
enum class ELanguage : int32_t { None = 0, English = 1, Korea = 2 };
// None is 0, so zeroed data reads as a language still to be chosen and not as English.
template <>
struct EnumTraits<ELanguage> {
  static constexpr EnumEntry<ELanguage> entries[] = {
      {ELanguage::None, "None"}, {ELanguage::English, "English"}, {ELanguage::Korea, "Korea"}};
};

// Levels of GameDefine::Log.
enum class EDebugType : int32_t { Normal = 0, Warning = 1, Error = 2 };
// The values rise with severity, so a threshold can be written as a comparison: type >=
// EDebugType::Warning keeps 1 and 2 and drops Normal.
template <>
struct EnumTraits<EDebugType> {
  static constexpr EnumEntry<EDebugType> entries[] = {
      {EDebugType::Normal, "Normal"}, {EDebugType::Warning, "Warning"}, {EDebugType::Error, "Error"}};
};

// --- Island and cats -------------------------------------------------------

enum class ELand : int32_t { Land1 = 0 };
template <>
struct EnumTraits<ELand> {
  static constexpr EnumEntry<ELand> entries[] = {{ELand::Land1, "Land1"}};
};

// What a cat is asked to do.
enum class EAction : int32_t {
  // Requests and states are numbered separately. The values 0 to 3 happen to correspond, from
  // Normal to Swim and Swimming, but Jump is 4 while 4 in EState is Touching, and Depart is 9
  // while Departing is 5. Never cast one into the other.
  Normal = 0,
  Move = 1,
  Fall = 2,
  Swim = 3,
  Jump = 4,
  Object = 5,
  Touch = 6,
  Force = 7,
  Exit = 8,
  Depart = 9,
  Arrive = 10
};
template <>
struct EnumTraits<EAction> {
  static constexpr EnumEntry<EAction> entries[] = {
      {EAction::Normal, "Normal"}, {EAction::Move, "Move"},     {EAction::Fall, "Fall"},    {EAction::Swim, "Swim"},
      {EAction::Jump, "Jump"},     {EAction::Object, "Object"}, {EAction::Touch, "Touch"},  {EAction::Force, "Force"},
      {EAction::Exit, "Exit"},     {EAction::Depart, "Depart"}, {EAction::Arrive, "Arrive"}};
};

// What a cat is doing.
enum class EState : int32_t {
  // The state list is shorter than the action list: Jump, Object, Force, Exit and Arrive have no
  // state with a matching name, so the code that handles those actions has to choose one.
  Normal = 0,
  Moving = 1,
  Falling = 2,
  Swimming = 3,
  Touching = 4,
  Departing = 5,
  // The empty value is last, so a zero-initialised state reads as Normal and a cat without a state
  // needs None set explicitly.
  None = 6
};
template <>
struct EnumTraits<EState> {
  static constexpr EnumEntry<EState> entries[] = {{EState::Normal, "Normal"},     {EState::Moving, "Moving"},
                                                  {EState::Falling, "Falling"},   {EState::Swimming, "Swimming"},
                                                  {EState::Touching, "Touching"}, {EState::Departing, "Departing"},
                                                  {EState::None, "None"}};
};

// In is 0 and so the default after zero-initialisation. Test for NotOpen by name, since it is
// simply the highest value here and not a negative or zero marker.
enum class EFrom : int32_t { In = 0, X_Down = 1, X_Up = 2, Far = 3, NotOpen = 4 };
template <>
struct EnumTraits<EFrom> {
  static constexpr EnumEntry<EFrom> entries[] = {{EFrom::In, "In"},
                                                 {EFrom::X_Down, "X_Down"},
                                                 {EFrom::X_Up, "X_Up"},
                                                 {EFrom::Far, "Far"},
                                                 {EFrom::NotOpen, "NotOpen"}};
};

// Cat poses.
enum class EAnimation : int32_t {
  // A pose is neither an action nor a state: swimming is 7 here but 3 in both EAction and EState,
  // so the pose has to be chosen by a mapping.
  Normal = 0,
  Back = 1,
  // Laydown, 2, and Liedown, 3, are two separate poses with nearly the same name; swapping them
  // compiles without complaint.
  Laydown = 2,
  Liedown = 3,
  Play = 4,
  Raise = 5,
  Rest = 6,
  Swim = 7,
  Walk = 8
};
template <>
struct EnumTraits<EAnimation> {
  static constexpr EnumEntry<EAnimation> entries[] = {
      {EAnimation::Normal, "Normal"},   {EAnimation::Back, "Back"}, {EAnimation::Laydown, "Laydown"},
      {EAnimation::Liedown, "Liedown"}, {EAnimation::Play, "Play"}, {EAnimation::Raise, "Raise"},
      {EAnimation::Rest, "Rest"},       {EAnimation::Swim, "Swim"}, {EAnimation::Walk, "Walk"}};
};

// Touching is 1 here and 4 in EState. The scoped types keep the two apart, but the bare number or
// name does not say which one is meant.
enum class ETouch : int32_t { Touchable = 0, Touching = 1, Intouchable = 2 };
template <>
struct EnumTraits<ETouch> {
  static constexpr EnumEntry<ETouch> entries[] = {
      {ETouch::Touchable, "Touchable"}, {ETouch::Touching, "Touching"}, {ETouch::Intouchable, "Intouchable"}};
};

// The moment within a touch, held apart from ETouch. Press is 0, so a zeroed value looks like a
// new touch.
enum class ETouchState : int32_t { Press = 0, Drag = 1, Release = 2 };
template <>
struct EnumTraits<ETouchState> {
  static constexpr EnumEntry<ETouchState> entries[] = {
      {ETouchState::Press, "Press"}, {ETouchState::Drag, "Drag"}, {ETouchState::Release, "Release"}};
};

enum class ECatFace : int32_t {
  // The value is one below the number in the name, so a random whole number from 0 to 8 casts
  // straight to a face, with Face_9 at 8.
  Face_1 = 0,
  Face_2 = 1,
  Face_3 = 2,
  Face_4 = 3,
  Face_5 = 4,
  Face_6 = 5,
  Face_7 = 6,
  Face_8 = 7,
  Face_9 = 8,
  // The number of faces and one past the last. A random choice has to exclude it: 0 to End
  // inclusive would sometimes give 9, which is no face.
  End = 9
};
template <>
struct EnumTraits<ECatFace> {
  static constexpr EnumEntry<ECatFace> entries[] = {{ECatFace::Face_1, "Face_1"}, {ECatFace::Face_2, "Face_2"},
                                                    {ECatFace::Face_3, "Face_3"}, {ECatFace::Face_4, "Face_4"},
                                                    {ECatFace::Face_5, "Face_5"}, {ECatFace::Face_6, "Face_6"},
                                                    {ECatFace::Face_7, "Face_7"}, {ECatFace::Face_8, "Face_8"},
                                                    {ECatFace::Face_9, "Face_9"}, {ECatFace::End, "End"}};
};

enum class ECatBody : int32_t {
  // Body and Line come before the patterns, so the parts are not all interchangeable: a choice
  // among patterns has to start at 2.
  Body = 0,
  Line = 1,
  // The patterns count from 00, so the value is the number in the name + 2: Pattern_07 is 9. There
  // are ten of them, up to 11.
  Pattern_00 = 2,
  Pattern_01 = 3,
  Pattern_02 = 4,
  Pattern_03 = 5,
  Pattern_04 = 6,
  Pattern_05 = 7,
  Pattern_06 = 8,
  Pattern_07 = 9,
  Pattern_08 = 10,
  Pattern_09 = 11,
  // Counts the parts, Body and Line included. The number of patterns is End - Pattern_00, that is
  // 12 - 2 = 10.
  End = 12
};
template <>
struct EnumTraits<ECatBody> {
  static constexpr EnumEntry<ECatBody> entries[] = {{ECatBody::Body, "Body"},
                                                    {ECatBody::Line, "Line"},
                                                    {ECatBody::Pattern_00, "Pattern_00"},
                                                    {ECatBody::Pattern_01, "Pattern_01"},
                                                    {ECatBody::Pattern_02, "Pattern_02"},
                                                    {ECatBody::Pattern_03, "Pattern_03"},
                                                    {ECatBody::Pattern_04, "Pattern_04"},
                                                    {ECatBody::Pattern_05, "Pattern_05"},
                                                    {ECatBody::Pattern_06, "Pattern_06"},
                                                    {ECatBody::Pattern_07, "Pattern_07"},
                                                    {ECatBody::Pattern_08, "Pattern_08"},
                                                    {ECatBody::Pattern_09, "Pattern_09"},
                                                    {ECatBody::End, "End"}};
};

// None takes 0, so the value is the number in the name + 1 and Face_02 is 3. These are not the
// faces of ECatFace, where Face_2 has one digit and the value 1.
enum class ECatFaceCostume : int32_t { None = 0, Face_00 = 1, Face_01 = 2, Face_02 = 3 };
template <>
struct EnumTraits<ECatFaceCostume> {
  static constexpr EnumEntry<ECatFaceCostume> entries[] = {{ECatFaceCostume::None, "None"},
                                                           {ECatFaceCostume::Face_00, "Face_00"},
                                                           {ECatFaceCostume::Face_01, "Face_01"},
                                                           {ECatFaceCostume::Face_02, "Face_02"}};
};

enum class ECatHeadCostume : int32_t {
  // Zero means a bare head, so a cat whose data is zeroed wears nothing. Head_00 is a real costume
  // with value 1; testing for 0 and testing for Head_00 are different things.
  None = 0,
  Head_00 = 1,
  Head_01 = 2,
  Head_02 = 3,
  Head_03 = 4,
  Head_04 = 5,
  Head_05 = 6,
  Head_06 = 7
};
template <>
struct EnumTraits<ECatHeadCostume> {
  // Eight rows for seven costumes, because None has a row too; a count of costumes taken from the
  // array must subtract it.
  static constexpr EnumEntry<ECatHeadCostume> entries[] = {
      {ECatHeadCostume::None, "None"},       {ECatHeadCostume::Head_00, "Head_00"},
      {ECatHeadCostume::Head_01, "Head_01"}, {ECatHeadCostume::Head_02, "Head_02"},
      {ECatHeadCostume::Head_03, "Head_03"}, {ECatHeadCostume::Head_04, "Head_04"},
      {ECatHeadCostume::Head_05, "Head_05"}, {ECatHeadCostume::Head_06, "Head_06"}};
};

// --- Services --------------------------------------------------------------

enum class ESocialLogin : int32_t { None = 0, Success = 1, Failure = 2 };
template <>
struct EnumTraits<ESocialLogin> {
  static constexpr EnumEntry<ESocialLogin> entries[] = {
      {ESocialLogin::None, "None"}, {ESocialLogin::Success, "Success"}, {ESocialLogin::Failure, "Failure"}};
};

// NewerInCloud: a save found a cloud copy written since this device last saved or loaded one.
enum class CloudStatus : int32_t { Complete = 0, ErrorID = 1, Error = 2, ErrorNoData = 3, NewerInCloud = 4 };
// Here 0 is success, unlike in ESocialLogin, so a zeroed status reads as Complete. Three of the
// four other values are errors; NewerInCloud is separate, so a test for errors alone would let it
// through.
template <>
struct EnumTraits<CloudStatus> {
  static constexpr EnumEntry<CloudStatus> entries[] = {{CloudStatus::Complete, "Complete"},
                                                       {CloudStatus::ErrorID, "ErrorID"},
                                                       {CloudStatus::Error, "Error"},
                                                       {CloudStatus::ErrorNoData, "ErrorNoData"},
                                                       {CloudStatus::NewerInCloud, "NewerInCloud"}};
};

// The only value is the end marker, and it is 0: a loop from 0 up to end runs no times and an
// array sized by it would have no elements. An achievement added in front would need end to move
// up.
enum class EAchievement : int32_t { end = 0 };
template <>
struct EnumTraits<EAchievement> {
  static constexpr EnumEntry<EAchievement> entries[] = {{EAchievement::end, "end"}};
};

// Reminder notifications.
enum class PushNotification : int32_t { Tui = 1, OneDay = 2, ThreeDay = 3, OneWeek = 4 };
// The values are identifiers, not numbers of days: ThreeDay happens to be 3, but OneDay is 2 and
// OneWeek is 4. Zero belongs to no reminder.
template <>
struct EnumTraits<PushNotification> {
  // The first row holds value 1, so a row's position is value - 1; looping over the rows visits
  // the four reminders without meeting an unnamed 0.
  static constexpr EnumEntry<PushNotification> entries[] = {{PushNotification::Tui, "Tui"},
                                                            {PushNotification::OneDay, "OneDay"},
                                                            {PushNotification::ThreeDay, "ThreeDay"},
                                                            {PushNotification::OneWeek, "OneWeek"}};
};
