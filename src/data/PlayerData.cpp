/*
 * Looks up and changes the player's records in memory, and moves them to and from
 * LocalDataManager. Loading reads the stored records first and then runs the Init methods, which
 * fill in what a new or older save lacks. Currency changes also request a save, whereas land steps
 * and decoration changes here only alter memory and wait for SavePlayerData. Hooks carry the
 * effects outside the data, such as the leaderboard and pop-ups, and each is tested before use.
 */
#include "data/PlayerData.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/EnumNames.h"
#include "core/GameDefine.h"
#include "data/GameLoginSystem.h"
#include "data/LocalDataManager.h"
#include "engine/Engine.h"

namespace {

// End doubles as the number of currencies, so an enum value is also its index in the Currency
// list.
constexpr int32_t kCurrencyCount = static_cast<int32_t>(ECurrency::End);

// A purchase or a grant reaches the disk at the end of the frame, not at the next pause.
void SaveSoon() {
  // Without a manager the change simply stays in memory.
  if (LocalDataManager::IsValid()) LocalDataManager::instance().RequestSave();
}

ECardDecoState DecoState(bool inUse, bool owned) {
  if (inUse) return ECardDecoState::Used;
  return owned ? ECardDecoState::Usable : ECardDecoState::Buyable;
}

}  // namespace

// --- lands ----------------------------------------------------------------------------

int32_t PlayerData::GetLandStep(ELand _land) const {
  for (const LandData& l : LandList)
    if (l.Is(_land)) return l.GetStep();
  return 0;
}

void PlayerData::SetLandStep(ELand _land, int32_t _step) {
  for (LandData& l : LandList) {
    if (l.Is(_land)) {
      l.SetStep(_step);
      return;
    }
  }
  // Reached only when no entry matched; the step is dropped and no land is created. AddLand has to
  // come first.
  GameDefine::Log(EDebugType::Error, fmt::format("SetLandStep {0} : {1}", EnumName(_land), _step));
}

void PlayerData::AddLand(ELand _land) {
  for (const LandData& l : LandList)
    if (l.Is(_land)) return;
  // A new land starts at step 0. One already listed returned above, so its progress is kept.
  LandList.emplace_back(_land, 0);
}

void PlayerData::InitLand() {
  // Acts on an empty list only: a list that has other lands but no Land1 is left alone.
  if (LandList.empty()) LandList.emplace_back(ELand::Land1, 0);
}

// --- currencies ------------------------------------------------------------------------

CurrencyData* PlayerData::CurrencyRecord(ECurrency _currency) {
  const auto index = static_cast<int32_t>(_currency);
  // Both upper bounds matter: the list can be shorter than the enum before InitCurrency has run,
  // and a longer stored list must not make End or beyond valid. The pointer returned below goes
  // stale once Currency grows.
  if (index < 0 || index >= kCurrencyCount || index >= static_cast<int32_t>(Currency.size())) return nullptr;
  return &Currency[static_cast<size_t>(index)];
}

const CurrencyData* PlayerData::CurrencyRecord(ECurrency _currency) const {
  // The cast is harmless because the other overload only reads, and the result is const again for
  // the caller.
  return const_cast<PlayerData*>(this)->CurrencyRecord(_currency);
}

int64_t PlayerData::GetCurrency(ECurrency _currency) const {
  const CurrencyData* c = CurrencyRecord(_currency);
  return c ? c->Get() : 0;
}

void PlayerData::AddCurrency(ECurrency _currency, int64_t _add) {
  CurrencyData* c = CurrencyRecord(_currency);
  if (!c) {
    GameDefine::Log(EDebugType::Error, fmt::format("AddCurrency {0} : {1}", EnumName(_currency), _add));
    return;
  }
  c->Add(_add);
  SaveSoon();
  if (_currency == ECurrency::Fish && hooks_.LoginSystem) {
    const std::string_view board =
        engine::Engine::Exists() ? engine::Engine::Get().settings().GetStringView(kTotalFishsBoardSetting) : "";
    // Sends the running total rather than the balance, so spending fish doesn't lower the score.
    // It is read after Add, so this gain can count.
    hooks_.LoginSystem->LeaderboardScore(board, CumulativeValue());
  }
}

bool PlayerData::HasCurrecny(ECurrency _currency, int64_t _has) const {
  const CurrencyData* c = CurrencyRecord(_currency);
  // A missing record gives false even when the amount asked for is 0.
  return c && c->Has(_has);
}

bool PlayerData::UseCurrecny(ECurrency _currency, int64_t _use) {
  CurrencyData* c = CurrencyRecord(_currency);
  // Returning here skips the save request, so a refused purchase causes no write.
  if (!c || !c->Use(_use)) return false;
  SaveSoon();
  return true;
}

int64_t PlayerData::CumulativeValue() const {
  const CurrencyData* fish = CurrencyRecord(ECurrency::Fish);
  return fish ? fish->TotalCount : 0;
}

void PlayerData::InitCurrency() {
  // Each added record is constructed with the list's size before it joins, which is its own index:
  // a list of 3 gets its next records built with 3, then 4, and so on. Existing records aren't
  // touched.
  while (static_cast<int32_t>(Currency.size()) < kCurrencyCount)
    Currency.emplace_back(static_cast<int64_t>(Currency.size()));
}

// --- hand and history ------------------------------------------------------------------

std::optional<CardHistory> PlayerData::PopHistory() {
  if (HistoryList.empty()) return std::nullopt;
  // Copied before pop_back, which destroys the element; back() on an empty list would be
  // undefined, hence the check above.
  CardHistory last = HistoryList.back();
  HistoryList.pop_back();
  return last;
}

// --- decorations -------------------------------------------------------------------------

ECardDecoState PlayerData::GetDecoState(ECardFront x) const {
  return DecoState(x == Data.CardFront, HasDeco(x));
}
ECardDecoState PlayerData::GetDecoState(ECardBack x) const {
  return DecoState(x == Data.CardBack, HasDeco(x));
}
ECardDecoState PlayerData::GetDecoState(ECardTablo x) const {
  return DecoState(x == Data.CardTablo, HasDeco(x));
}

bool PlayerData::ChangeDeco(ECardFront x) {
  // False means nothing changed, whether the decoration isn't owned or is already in use.
  if (!HasDeco(x) || x == Data.CardFront) return false;
  Data.CardFront = x;
  return true;
}
bool PlayerData::ChangeDeco(ECardBack x) {
  if (!HasDeco(x) || x == Data.CardBack) return false;
  Data.CardBack = x;
  return true;
}
bool PlayerData::ChangeDeco(ECardTablo x) {
  if (!HasDeco(x) || x == Data.CardTablo) return false;
  Data.CardTablo = x;
  return true;
}

void PlayerData::InitDeco() {
  // Runs after decoData is read, so a save without these still ends up with them.
  decoData.Add(ECardFront::card_2_);
  decoData.Add(ECardBack::card_back_02);
  decoData.Add(ECardTablo::tablo_01);
}

// --- advertisement counters ------------------------------------------------------------------

ADRewardData* PlayerData::GetADReward(EProduct _product) {
  for (ADRewardData& r : ADReward)
    if (r.Is(_product)) return &r;
  return nullptr;
}

void PlayerData::InitADReward() {
  for (EProduct p : {EProduct::ad_heart, EProduct::ad_item_balloon, EProduct::ad_item_revert,
                     EProduct::ad_item_bottomdeal, EProduct::ad_item_shuffle})
    InitADReward(p);
}

void PlayerData::InitADReward(EProduct _product) {
  ADRewardData* record = GetADReward(_product);
  // Growing the list can move its records, so pointers obtained earlier from GetADReward may
  // dangle after this. The new record is taken from emplace_back's own result.
  if (!record) record = &ADReward.emplace_back(_product);
  // Runs for existing records as well as new ones, and so on every load for the five products
  // listed above.
  record->Init();
}

// --- load, save, daily reward -------------------------------------------------------------------

void PlayerData::LoadPlayerData() {
  using Key = LocalDataManager::Key;
  LocalDataManager& store = LocalDataManager::instance();
  store.BasicData_Get(Data);
  store.Currency_Get(Currency);
  store.CardData_Get(CardData);
  store.History_Get(HistoryList);
  store.CatData_Get(catData);
  store.ADRewardList_Get(ADReward);
  store.Get(Key::Deco, decoData);
  store.Get(Key::FreeHeart, freeCatHeart);
  store.Get(Key::Login, loginData);
  store.Get(Key::Land, LandList);
  store.Get(Key::Statistics, Statistics);
  store.Get(Key::DealOption, dealOption);
  // Known only together with the history it was read with: a store without it has none.
  ClampedMoves.clear();
  store.Get(Key::ClampedMoves, ClampedMoves);
  // Emptied first because a missing key leaves its target as it was; otherwise a present from
  // before a reload would survive into a save that has none.
  Present.clear();
  store.Get(Key::Present, Present);
  // Keeps the first entry and drops the others: three stored presents become one.
  if (Present.size() > 1) Present.resize(1);
  // A count written by another version or machine is kept within what cats can carry.
  freeCatHeart.count = std::clamp(freeCatHeart.count, 0, GameDefine::CatHeartMax);
  // These must follow the reads. Run earlier, their additions could be replaced by shorter stored
  // lists.
  InitLand();
  InitCurrency();
  InitADReward();
  InitDeco();
  InitStatistics(Statistics);
}

void PlayerData::SavePlayerData() const {
  using Key = LocalDataManager::Key;
  LocalDataManager& store = LocalDataManager::instance();
  // Covers the same records as LoadPlayerData; a new record needs a line in both, or it is lost at
  // the next start.
  store.BasicData_Set(Data);
  store.Currency_Set(Currency);
  store.CardData_Set(CardData);
  store.History_Set(HistoryList);
  store.CatData_Set(catData);
  store.ADRewardList_Set(ADReward);
  store.Set(Key::Deco, decoData);
  store.Set(Key::FreeHeart, freeCatHeart);
  store.Set(Key::Login, loginData);
  store.Set(Key::Land, LandList);
  store.Set(Key::Statistics, Statistics);
  store.Set(Key::DealOption, dealOption);
  store.ClampedMoves_Set(ClampedMoves);
  store.Present_Set(Present);
}

StatisticsData& PlayerData::GetStatistics(bool _threeCard) {
  // Fills the list before indexing, since operator[] checks nothing: entry 0 is for one card,
  // entry 1 for three.
  InitStatistics(Statistics);
  return Statistics[_threeCard ? 1 : 0];
}

const StatisticsData& PlayerData::GetStatistics(bool _threeCard) const {
  // A const object can't be completed here, so at() is used: a list too short for the index throws
  // std::out_of_range.
  return Statistics.at(_threeCard ? 1 : 0);
}

void PlayerData::CheckDailyReward() {
  if (!GameDefine::IsOverDay(Data.DailyRewardTime, 0)) return;
  // Stamped before anything is granted, so another call on the same day stops at the check above.
  Data.DailyRewardTime = engine::Engine::Get().localClock().NowTicks();
  if (hooks_.OpenPopUp) hooks_.OpenPopUp(EPopUp::DailyReward);
  AddCurrency(ECurrency::Skill_BottomDeal, GameDefine::DailyRewardItemCount);
  AddCurrency(ECurrency::Skill_Shuffle, GameDefine::DailyRewardItemCount);
  AddCurrency(ECurrency::Skill_Revert, GameDefine::DailyRewardItemCount);
  // Comes after all three grants so that the refreshed counts include them.
  if (hooks_.RefreshSkillCount) hooks_.RefreshSkillCount();
}
