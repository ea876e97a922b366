/*
 * Answers small questions for the rest of the game: which sprite name, icon or currency belongs to
 * an enumeration value, whether a time stamp is over, whether a chance came up. Most answers come
 * from the arguments alone; the links are kept from LoadSettings, and clock, frame time and random
 * numbers come from the engine. The card functions rest on the numeric order of ECard, and the
 * card picture names on the spelling EnumName gives, so reordering or renaming enumerators changes
 * their results.
 */
#include "core/GameDefine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/Piles.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace GameDefine {

// --- links ----------------------------------------------------------------------

namespace {

struct Links {
  std::string gameUrl, oskavoUrl, facebookPage, privacy;
};

// Written only by LoadSettings at start-up; read-only afterwards.
Links& links() {
  // Built on the first call, so it exists even for a caller that runs during static
  // initialisation.
  static Links value;
  return value;
}

}  // namespace

void LoadSettings(const engine::Settings& settings) {
  Links& l = links();
  l.gameUrl = settings.GetString("links.GameUrl");
  l.oskavoUrl = settings.GetString("links.OskavoUrl");
  l.facebookPage = settings.GetString("links.FacebookPage");
  l.privacy = settings.GetString("links.Privacy");
}

const std::string& GameUrl() {
  return links().gameUrl;
}
const std::string& OskavoUrl() {
  return links().oskavoUrl;
}
const std::string& FacebookPage() {
  return links().facebookPage;
}
const std::string& Privacy() {
  return links().privacy;
}

// --- piles ----------------------------------------------------------------------

bool IsTopField(EField field) {
  return piles::IsTop(field);
}

bool StackNeedCardGap(EField field) {
  // Rests on the order of EField: whatever is declared after Top_4 gets the gap.
  return field > EField::Top_4;
}

// --- card identity ----------------------------------------------------------------

namespace {

constexpr int32_t kRanks = 13;
constexpr int32_t kRankJ = 10, kRankQ = 11, kRankK = 12;

int32_t Value(ECard card) {
  return static_cast<int32_t>(card);
}

bool IsCard(ECard card) {
  return Value(card) >= 0 && Value(card) < Value(ECard::End);
}

bool IsRank(ECard card, int32_t rank) {
  // The range check is needed because a remainder alone proves nothing: -13 % 13 is 0 and would
  // pass for an ace.
  return IsCard(card) && GetCardNumber(card) == rank;
}

// The suit as sprite names spell it.
std::string_view SuitText(ECard card) {
  switch (GetCardSymbol(card)) {
    case ECardSymbol::Clover:
      return "clover";
    case ECardSymbol::Heart:
      return "heart";
    case ECardSymbol::Diamond:
      return "dia";
    case ECardSymbol::Spade:
      break;
  }
  return "spade";
}

// "a", "2" … "10", "j", "q", "k".
std::string RankText(ECard card) {
  const int32_t rank = GetCardNumber(card);
  switch (rank) {
    case 0:
      return "a";
    case kRankJ:
      return "j";
    case kRankQ:
      return "q";
    case kRankK:
      return "k";
  }
  return std::to_string(rank + 1);
}

}  // namespace

// Suits lie in blocks of 13: clover 0 to 12, spade 13 to 25, heart 26 to 38, diamond 39 to 51.
// Spade is also the answer for a value outside the deck, so callers who care must check first.
ECardSymbol GetCardSymbol(ECard card) {
  const int32_t v = Value(card);
  if (v >= 0 && v <= 12) return ECardSymbol::Clover;
  if (v >= 26 && v <= 38) return ECardSymbol::Heart;
  if (v >= 39 && v <= 51) return ECardSymbol::Diamond;
  return ECardSymbol::Spade;
}

ECardColor GetCardColor(ECard card) {
  // Both red suits come after the spade king, so one comparison is enough. There is no range
  // check: End comes out red.
  return Value(card) > Value(ECard::S_K) ? ECardColor::Red : ECardColor::Black;
}

int32_t GetCardNumber(ECard card) {
  // For example 44 % 13 is 5, the six of diamonds.
  return Value(card) % kRanks;
}

bool IsA(ECard card) {
  return IsRank(card, 0);
}
bool IsJ(ECard card) {
  return IsRank(card, kRankJ);
}
bool IsQ(ECard card) {
  return IsRank(card, kRankQ);
}
bool IsK(ECard card) {
  return IsRank(card, kRankK);
}

bool IsLow(ECard card) {
  // Index 6 is the seven, as the ace is 0.
  return IsCard(card) && GetCardNumber(card) <= 6;
}

ECard NextCardNum(ECard card) {
  // A card after "no card" would be a value outside the deck; keep it End.
  if (!IsCard(card) || IsK(card)) return ECard::End;
  // Kings are gone by now, so adding one stays within the suit: 24, the spade queen, becomes 25,
  // the spade king.
  return static_cast<ECard>(Value(card) + 1);
}

// --- card sprite names ---------------------------------------------------------------

namespace {

bool IsDesign(ECardFront front) {
  // Needs the eight designs to stand together and in order in ECardFront.
  return front >= ECardFront::card_1_ && front <= ECardFront::card_8_;
}

// The picture of a jack, queen or king: "<prefix>_<suit>_<rank>".
std::string FacePicture(ECardFront front, ECard card) {
  const std::string rank = RankText(card);
  const bool red = GetCardColor(card) == ECardColor::Red;
  // The design's name already ends in an underscore, so the parts join directly: card_5_ with the
  // heart queen gives "card_5_heart_q".
  const std::string design(EnumName(front));
  switch (front) {
    case ECardFront::card_1_:
    case ECardFront::card_2_:
      // The suit plays no part here: the diamond picture serves all four.
      return design + "dia_" + rank;
    case ECardFront::card_3_:
      // This design draws one picture per suit, the king's, for all three.
      return design + std::string(SuitText(card)) + "_k";
    case ECardFront::card_4_:
    case ECardFront::card_6_:
    case ECardFront::card_7_:
      // One picture per colour: the spade jack in card_4_ gives "card_4_clover_j".
      return design + (red ? "dia_" : "clover_") + rank;
    case ECardFront::card_5_:
    case ECardFront::card_8_:
      return design + std::string(SuitText(card)) + "_" + rank;
  }
  return {};
}

}  // namespace

std::string GetCardFrontImgStr(ECardFront front) {
  if (!IsDesign(front)) return {};
  if (front == ECardFront::card_2_) front = ECardFront::card_1_;  // the two designs share one front
  return std::string(EnumName(front)) + "front";
}

std::string GetCardNumberImgStr(ECardFront front, ECard card) {
  switch (front) {
    case ECardFront::card_1_:
    case ECardFront::card_2_:
    case ECardFront::card_6_:
    case ECardFront::card_8_:
      return "number_1_" + RankText(card);
    case ECardFront::card_3_:
    case ECardFront::card_4_:
    case ECardFront::card_7_:
      return "number_2_" + RankText(card);
    case ECardFront::card_5_:
      return "number_3_" + RankText(card);
  }
  return {};
}

std::string GetCardSimbolImgStr(bool _bBigSimbol, ECardFront front, ECard card) {
  if (!IsDesign(front)) return {};
  // Only the big symbol of a jack, queen or king is a picture; aces, number cards and small
  // symbols go on to the plain suit pattern below.
  if (_bBigSimbol && (IsJ(card) || IsQ(card) || IsK(card))) return FacePicture(front, card);
  const std::string suit(SuitText(card));
  if (front == ECardFront::card_3_) return "pattern_2_" + suit;
  if (front == ECardFront::card_5_) return "pattern_3_" + suit;
  return "pattern_1_" + suit;
}

// --- economy ------------------------------------------------------------------------

ECurrency GetCurrencyIDFromCardSkill(ECardSkill skill) {
  switch (skill) {
    case ECardSkill::Revert:
      return ECurrency::Skill_Revert;
    case ECardSkill::BottomDeal:
      return ECurrency::Skill_BottomDeal;
    case ECardSkill::Shuffle:
      return ECurrency::Skill_Shuffle;
  }
  // End stands for "no currency" when the skill is none of the three.
  return ECurrency::End;
}

std::string GetSkillIconName(ECurrency currency) {
  // The icon numbers do not follow the order of the skills, and GetProductIconName repeats the
  // same pairing, so a change has to be made in both.
  switch (currency) {
    case ECurrency::Skill_Revert:
      return "icon_skill2";
    case ECurrency::Skill_BottomDeal:
      return "icon_skill1";
    case ECurrency::Skill_Shuffle:
      return "icon_skill3";
    default:
      return {};
  }
}

std::string GetProductIconName(EProduct product) {
  switch (product) {
    case EProduct::item_revert_1:
    case EProduct::item_revert_2:
    case EProduct::item_revert_3:
    case EProduct::ad_item_revert:
      return "icon_skill2";
    case EProduct::item_bottomdeal_1:
    case EProduct::item_bottomdeal_2:
    case EProduct::item_bottomdeal_3:
    case EProduct::ad_item_bottomdeal:
      return "icon_skill1";
    case EProduct::item_shuffle_1:
    case EProduct::item_shuffle_2:
    case EProduct::item_shuffle_3:
    case EProduct::ad_item_shuffle:
      return "icon_skill3";
    case EProduct::ad_heart:
      return "shop_heart_1";
    default:
      return {};
  }
}

std::string GetOfferingIconName(EOffering offering) {
  return offering == EOffering::Fish ? "food_1" : "";
}

int32_t GetADRewardMaxCount(EProduct product) {
  // A product offered for an advertisement must be listed here, or it gets 0 and with it no daily
  // limit.
  switch (product) {
    case EProduct::ad_heart:
    case EProduct::ad_item_revert:
    case EProduct::ad_item_bottomdeal:
    case EProduct::ad_item_shuffle:
      return 5;
    default:
      return 0;
  }
}

// --- time ------------------------------------------------------------------------------

namespace {

// The last tick of 9999-12-31, the end of the calendar.
constexpr int64_t kMaxCalendarTicks = 3'155'378'975'999'999'999;

// A span of `amount` units in ticks, rounded to the nearest tick; saturates at
// the int64 limits, and an unknown (NaN) span counts as none.
int64_t SpanTicks(double amount, int64_t ticksPerUnit) {
  // NaN passes neither limit check below, and converting it to an integer is undefined.
  if (std::isnan(amount)) return 0;
  const double t = std::round(amount * static_cast<double>(ticksPerUnit));
  // The largest int64 has no exact double and would round up to this value, so the test is >=
  // 2^63; casting a double that large would be undefined. An ordinary span such as 1.5 hours gives
  // 54,000,000,000 ticks.
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (t >= kLimit) return std::numeric_limits<int64_t>::max();
  if (t <= -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(t);
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum;
  // A sum can only overflow when both numbers have the same sign, so the sign of b tells which
  // limit was passed.
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return sum;
}

int64_t NowTicks() {
  return engine::Engine::Get().localClock().NowTicks();
}

engine::LocalDateTime CalendarOf(int64_t ticks) {
  // Ticks outside the calendar have no date, so saturated sums are pulled to its first or last day
  // before conversion.
  return engine::ticks::ToDateTime(std::clamp<int64_t>(ticks, 0, kMaxCalendarTicks));
}

}  // namespace

bool IsOverTime(int64_t _ticks, double _overhours) {
  const int64_t moment = SaturatingAdd(_ticks, SpanTicks(_overhours, engine::ticks::kPerHour));
  // Strict: a stamp of 10:00 with 2 hours is not over at 12:00 sharp, but is one tick later.
  return moment < NowTicks();
}

bool IsOverDay(int64_t _ticks, double _overdays) {
  // Read once, so that all comparisons below agree even if midnight passes meanwhile.
  const int64_t now = NowTicks();
  const engine::LocalDateTime today = CalendarOf(now);
  auto sameDate = [](const engine::LocalDateTime& a, const engine::LocalDateTime& b) {
    return a.day == b.day && a.month == b.month && a.year == b.year;
  };
  // A stamp dated after today was written before the clock was moved back: it
  // counts as past, or daily limits would stay used up until the clock caught up.
  if (_ticks > now && !sameDate(CalendarOf(_ticks), today)) return true;
  const int64_t moment = SaturatingAdd(_ticks, SpanTicks(_overdays, engine::ticks::kPerDay));
  // The date test below only tells that the days differ, so a moment still ahead has to be ruled
  // out first.
  if (moment >= now) return false;
  // With 0 days, a stamp from 23:50 is over at 00:10 the next day, after only 20 minutes. With 1
  // day, the moment becomes 23:50 of that next day, and the stamp is over from the midnight that
  // follows.
  return !sameDate(CalendarOf(moment), today);
}

engine::Routine WaitForRoughTime(float _fSec) {
  float remaining = _fSec;
  while (remaining > 0) {
    // The current frame's time is taken off before the first wait. With 0.02-second frames, 0.05
    // seconds leaves 0.03, 0.01 and then -0.01, so it waits three frames.
    remaining -= engine::Engine::Get().time().deltaTime();
    co_await engine::NextFrame();
  }
}

engine::Routine WaitForRoughUnScaleTime(float _fSec) {
  float remaining = _fSec;
  while (remaining > 0) {
    remaining -= engine::Engine::Get().time().unscaledDeltaTime();
    co_await engine::NextFrame();
  }
}

// --- chance and log ------------------------------------------------------------------------

bool RandomPercent(int32_t _percent) {
  const int32_t chance = std::clamp(_percent, 0, 100);
  // The draw is one of 0 to 99, so 30 percent passes for 0 to 29, 0 never passes and 100 always
  // does.
  return engine::Engine::Get().random().Range(0, 100) < chance;
}

void Log(EDebugType type, std::string_view text) {
  switch (type) {
    case EDebugType::Normal:
      engine::Log::Info(text);
      break;
    case EDebugType::Warning:
      engine::Log::Warning(text);
      break;
    case EDebugType::Error:
      engine::Log::Error(text);
      break;
  }
}

// --- links the wiring sets ------------------------------------------------------------------

bool Required(const void* link, std::string_view what, std::source_location where) {
  if (link) return true;
  const std::string text = fmt::format("Missing link: {} ({}:{})", what, where.file_name(), where.line());
  // Logged ahead of the abort below, which runs no destructors or exit handlers.
  engine::Log::Error(text);
#ifndef NDEBUG
  // Said on the console too, which a test run may have turned off for the log.
  std::fprintf(stderr, "%s\n", text.c_str());
  std::abort();
#endif
  return false;
}

}  // namespace GameDefine
