/*
 * Ties the C++ records to their stored names through template specialisations alone, with no state
 * of its own. Each NrbfRecord gives a class name and a Fields function that hands a visitor one
 * stored name and one member reference at a time, so the visitor decides what is done with the
 * member. NrbfEnum gives an enumeration its stored type name, and UnknownValueOf chooses what
 * becomes of a value the enumeration does not define. The stored names are string literals apart
 * from the C++ members, so a member can be renamed freely, while changing a literal or the order
 * of the calls changes the stored form.
 */
#pragma once
// The stored form of every saved record: class name and members in
// declaration order, with the room each list starts with. The enumerations
// the records hold are written under their own names.

#include "data/ADRewardData.h"
#include "data/BasicData.h"
#include "data/CardData.h"
#include "data/CardHistory.h"
#include "data/CatData.h"
#include "data/ClampedMove.h"
#include "data/CurrencyData.h"
#include "data/DealOptionData.h"
#include "data/DecoData.h"
#include "data/FreeHeart.h"
#include "data/LandData.h"
#include "data/LocalCardData.h"
#include "data/LoginData.h"
#include "data/NrbfSchema.h"
#include "data/PresentData.h"
#include "data/StatisticsData.h"

namespace nrbf {

// --- enumerations ------------------------------------------------------------

template <>
struct NrbfEnum<ECard> {
  // Spelled out as a literal, so renaming the C++ type would not by itself change the name in the
  // saves.
  static constexpr std::string_view kName = "ECard";
};
template <>
struct NrbfEnum<EField> {
  static constexpr std::string_view kName = "EField";
};
template <>
struct NrbfEnum<ECardFront> {
  static constexpr std::string_view kName = "ECardFront";
};
template <>
struct NrbfEnum<ECardBack> {
  static constexpr std::string_view kName = "ECardBack";
};
template <>
struct NrbfEnum<ECardTablo> {
  static constexpr std::string_view kName = "ECardTablo";
};
template <>
struct NrbfEnum<EOffering> {
  static constexpr std::string_view kName = "EOffering";
};
template <>
struct NrbfEnum<ELanguage> {
  static constexpr std::string_view kName = "ELanguage";
};
template <>
struct NrbfEnum<ELand> {
  static constexpr std::string_view kName = "ELand";
};
template <>
struct NrbfEnum<EProduct> {
  static constexpr std::string_view kName = "EProduct";
};
template <>
struct NrbfEnum<ESocialLogin> {
  static constexpr std::string_view kName = "ESocialLogin";
};

// A language the game does not know reads as itself: choosing the interface
// language takes any other value for English, and the player's own value is
// saved back as it was.
template <>
struct UnknownValueOf<ELanguage> {
  // Neither replaced nor a reason to drop the record, so BasicData keeps its other members as well
  // when its Language is unknown.
  static constexpr UnknownValue value = UnknownValue::KeepAsRead;
};
// A card or pile the game does not know makes the hand or the history it is in
// meaningless: that record falls back as a whole.
template <>
struct UnknownValueOf<ECard> {
  // One bad card is enough to refuse the record, since a hand with a card replaced or left out
  // would no longer be a full deck.
  static constexpr UnknownValue value = UnknownValue::Refuse;
};
template <>
struct UnknownValueOf<EField> {
  static constexpr UnknownValue value = UnknownValue::Refuse;
};

// --- records -------------------------------------------------------------------

template <>
struct NrbfRecord<BasicData> {
  static constexpr std::string_view kName = "BasicData";
  // V and R are deduced at the call, so R can be the record or its const form and one list of
  // members can serve both reading and writing. The visitor comes by non-const reference, so it
  // can carry state from one member to the next.
  template <typename V, typename R>
  static void Fields(V& v, R& r) {
    // The stored names mix lower and upper case first letters ("land", "GameStep"); each must stay
    // exactly as spelled to match existing saves.
    v("land", r.land);
    v("GameStep", r.GameStep);
    v("TutorialStep", r.TutorialStep);
    v("Wins", r.Wins);
    v("CardFront", r.CardFront);
    v("CardBack", r.CardBack);
    v("CardTablo", r.CardTablo);
    v("Offering", r.Offering);
    v("Language", r.Language);
    v("BG_Sound", r.BG_Sound);
    v("FX_Sound", r.FX_Sound);
    v("Hint", r.Hint);
    v("ThreeCard", r.ThreeCard);
    v("DailyRewardTime", r.DailyRewardTime);
  }
};

template <>
struct NrbfRecord<CurrencyData> {
  static constexpr std::string_view kName = "CurrencyData";
  template <typename V, typename R>
  static void Fields(V& v, R& r) {
    v("ID", r.ID);
    v("UsedCount", r.UsedCount);
    v("TotalCount", r.TotalCount);
  }
};

template <>
struct NrbfRecord<CardData> {
  static constexpr std::string_view kName = "CardData";
  template <typename V, typename R>
  static void Fields(V& v, R& r) {
    v("card", r.card);
    v("open", r.open);
  }
};

template <>
struct NrbfRecord<LocalCardData> {
  static constexpr std::string_view kName = "LocalCardData";
  template <typename V, typename R>
  static void Fields(V& v, R& r) {
    using L = LocalCardData;
    // `auto` is a C++ keyword, so the member carries an underscore that the stored name does not.
    v("auto", r.auto_);
    // The third argument is the starting room of a list. Members that are single values, such as
    // threeCard below, are passed without one.
    v("open", r.open, L::kOpenRoom);
    v("remain", r.remain, L::kRemainRoom);
    // The four top lists share one room, whereas each field list below has its own.
    v("top_1", r.top_1, L::kTopRoom);
    v("top_2", r.top_2, L::kTopRoom);
    v("top_3", r.top_3, L::kTopRoom);
    v("top_4", r.top_4, L::kTopRoom);
    // The number given to FieldRoom must be that of the list, 1 to 7: field_3 takes FieldRoom(3).
    // A mismatch would still compile and would give the list another column's room.
    v("field_1", r.field_1, L::FieldRoom(1));
    v("field_2", r.field_2, L::FieldRoom(2));
    v("field_3", r.field_3, L::FieldRoom(3));
    v("field_4", r.field_4, L::FieldRoom(4));
    v("field_5", r.field_5, L::FieldRoom(5));
    v("field_6", r.field_6, L::FieldRoom(6));
    v("field_7", r.field_7, L::FieldRoom(7));
    v("deck", r.deck, L::kDeckRoom);
    v("threeCard", r.threeCard);
    v("point", r.point);
    v("time", r.time);
  }
};

template <>
struct NrbfRecord<CardHistory> {
  static constexpr std::string_view kName = "CardHistory";
  template <typename V, typename R>
  static void Fields(V& v, R& r) {
    // A move is stored as two pairs, pile and index, first where it came from and then where it
    // went; FromParentOpen belongs to the source side.
    v("From", r.From);
    v("FromIndex", r.FromIndex);
    v("To", r.To);
    v("ToIndex", r.ToIndex);
    v("FromParentOpen", r.FromParentOpen);
  }
};

template <>
struct NrbfRecord<ClampedMove> {
  static constexpr std::string_view kName = "ClampedMove";
  template <typename V, typename R>
  static void Fields(V& v, R& r) {
    v("index", r.index);
    v("record", r.record);
    v("notTaken", r.notTaken);
  }
};

template <>
struct NrbfRecord<CatData> {
  static constexpr std::string_view kName = "CatData";
  template <typename V, typename R>
  static void Fields(V& v, R& r) {
    v("changeTime", r.changeTime);
    v("normalCats", r.normalCats);
  }
};

template <>
struct NrbfRecord<DecoData> {
  static constexpr std::string_view kName = "DecoData";
  template <typename V, typename R>
  static void Fields(V& v, R& r) {
    v("front", r.front);
    v("back", r.back);
    v("tablo", r.tablo);
  }
};

template <>
struct NrbfRecord<ADRewardData> {
  static constexpr std::string_view kName = "ADRewardData";
  template <typename V, typename R>
  static void Fields(V& v, R& r) {
    v("product", r.product);
    v("time", r.time);
    v("count", r.count);
    v("max", r.max);
  }
};

template <>
struct NrbfRecord<FreeHeart> {
  static constexpr std::string_view kName = "FreeHeart";
  template <typename V, typename R>
  static void Fields(V& v, R& r) {
    v("count", r.count);
    v("lastTime", r.lastTime);
  }
};

template <>
struct NrbfRecord<LoginData> {
  static constexpr std::string_view kName = "LoginData";
  template <typename V, typename R>
  static void Fields(V& v, R& r) {
    v("login", r.login);
    v("ContinueWins", r.ContinueWins);
    v("TotalFishs", r.TotalFishs);
    v("Review", r.Review);
    v("ClearCountForAD", r.ClearCountForAD);
  }
};

template <>
struct NrbfRecord<LandData> {
  static constexpr std::string_view kName = "LandData";
  template <typename V, typename R>
  static void Fields(V& v, R& r) {
    v("land", r.land);
    v("step", r.step);
  }
};

template <>
struct NrbfRecord<PresentData> {
  static constexpr std::string_view kName = "PresentData";
  template <typename V, typename R>
  static void Fields(V& v, R& r) {
    v("x", r.x);
    v("y", r.y);
  }
};

template <>
struct NrbfRecord<DealOptionData> {
  static constexpr std::string_view kName = "DealOptionData";
  template <typename V, typename R>
  static void Fields(V& v, R& r) {
    v("WinnableOnly", r.WinnableOnly);
  }
};

template <>
struct NrbfRecord<StatisticsData> {
  static constexpr std::string_view kName = "StatisticsData";
  template <typename V, typename R>
  static void Fields(V& v, R& r) {
    // The draw mode is stored inside the record, not just implied by its place in the list,
    // because InitStatistics compares it with the mode expected at that index and empties a record
    // that does not match.
    v("draw", r.draw);
    v("played", r.played);
    v("won", r.won);
    // The units differ: bestTime is in seconds as a float, wonTime in whole milliseconds.
    v("bestTime", r.bestTime);
    v("wonTime", r.wonTime);
    // Stored besides `won` because AverageTime divides by the timed hands only; with 5 won and 4
    // timed, the average is wonTime / 4.
    v("timed", r.timed);
    v("bestPoints", r.bestPoints);
    // The running streak cannot be worked out from the totals, so it has to be saved for a row of
    // wins to go on after a restart.
    v("streak", r.streak);
    v("bestStreak", r.bestStreak);
  }
};

}  // namespace nrbf
