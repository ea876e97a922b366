#pragma once
// PlayerData: everything the player owns and has achieved, as the saved
// records, and every operation on them. The game manager owns the one
// instance, loads it at start-up and after a cloud restore, and saves it on
// pause and quit (through LocalDataManager).
//
// [SECTIONS] settings · lands · currencies · hand and history · cats ·
//            decorations · advertisement counters · load, save, daily reward · records

#include <cstdint>
#include <optional>
#include <vector>

#include "core/GameEnums.h"
#include "data/ADRewardData.h"
#include "data/BasicData.h"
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
#include "data/PlayerDataHooks.h"
#include "data/PresentData.h"
#include "data/StatisticsData.h"

class PlayerData {
 public:
  // The setting naming the cumulative fish leaderboard.
  static constexpr const char* kTotalFishsBoardSetting = "leaderboards.TotalFishs";

  PlayerData() = default;
  void SetHooks(PlayerDataHooks hooks) { hooks_ = std::move(hooks); }

  // --- settings (BasicData, unchecked) ------------------------------------------
  int32_t TutorialStep() const { return Data.TutorialStep; }
  void SetTutorialStep(int32_t v) { Data.TutorialStep = v; }
  int32_t Wins() const { return Data.Wins; }
  void SetWins(int32_t v) { Data.Wins = v; }
  ECardFront CardFront() const { return Data.CardFront; }
  void SetCardFront(ECardFront v) { Data.CardFront = v; }
  ECardBack CardBack() const { return Data.CardBack; }
  void SetCardBack(ECardBack v) { Data.CardBack = v; }
  ECardTablo CardTablo() const { return Data.CardTablo; }
  void SetCardTablo(ECardTablo v) { Data.CardTablo = v; }
  EOffering Offering() const { return Data.Offering; }
  void SetOffering(EOffering v) { Data.Offering = v; }
  ELanguage Language() const { return Data.Language; }
  void SetLanguage(ELanguage v) { Data.Language = v; }
  bool BG_Sound() const { return Data.BG_Sound; }
  void SetBG_Sound(bool v) { Data.BG_Sound = v; }
  bool FX_Sound() const { return Data.FX_Sound; }
  void SetFX_Sound(bool v) { Data.FX_Sound = v; }
  bool Hint() const { return Data.Hint; }
  void SetHint(bool v) { Data.Hint = v; }
  bool ThreeCard() const { return Data.ThreeCard; }
  void SetThreeCard(bool v) { Data.ThreeCard = v; }
  ELand Land() const { return Data.land; }
  ::FreeHeart& FreeCatHeart() { return freeCatHeart; }
  void SetFreeCatHeart(const ::FreeHeart& v) { freeCatHeart = v; }
  ::LoginData& LoginData() { return loginData; }
  void SetLoginData(const ::LoginData& v) { loginData = v; }

  // --- lands ----------------------------------------------------------------------------
  int32_t CurrentLandStep() const { return GetLandStep(Land()); }
  void SetCurrentLandStep(int32_t v) { SetLandStep(Land(), v); }
  // The step of the first entry for the land; 0 without one.
  int32_t GetLandStep(ELand _land) const;
  // Sets the step of the first entry for the land; logs an error when there is none.
  void SetLandStep(ELand _land, int32_t _step);
  void AddLand(ELand _land);
  void InitLand();

  // --- currencies (the record of currency c at list index c) ----------------------------
  // The balance; 0 for End or any value without a record.
  int64_t GetCurrency(ECurrency _currency) const;
  // Adding fish also reports the new fish total to the cumulative leaderboard.
  void AddCurrency(ECurrency _currency, int64_t _add);
  bool HasCurrecny(ECurrency _currency, int64_t _has) const;
  // False, and nothing spent, when the balance is too small.
  bool UseCurrecny(ECurrency _currency, int64_t _use);
  // All fish ever earned.
  int64_t CumulativeValue() const;
  // Completes the list up to Skill_Shuffle; a longer list stays as it is.
  void InitCurrency();

  // --- hand and history ----------------------------------------------------------------------
  LocalCardData& GetPlayCardData() { return CardData; }
  void AddHistory(const CardHistory& history) { HistoryList.push_back(history); }
  bool HasHistory() const { return !HistoryList.empty(); }
  // Removes and hands over the last move; none when the history is empty.
  std::optional<CardHistory> PopHistory();
  // Empties the history and what is known of its moves' points.
  void ClearHistory() {
    HistoryList.clear();
    ClampedMoves.clear();
  }

  // --- cats ----------------------------------------------------------------------------------------
  // The list itself: the character manager adds and removes cats in place.
  std::vector<int32_t>& GetNormalCatData() { return catData.normalCats; }

  // --- decorations ---------------------------------------------------------------------------------
  bool HasDeco(ECardFront x) const { return decoData.Has(x); }
  bool HasDeco(ECardBack x) const { return decoData.Has(x); }
  bool HasDeco(ECardTablo x) const { return decoData.Has(x); }
  bool AddDeco(ECardFront x) { return decoData.Add(x); }
  bool AddDeco(ECardBack x) { return decoData.Add(x); }
  bool AddDeco(ECardTablo x) { return decoData.Add(x); }
  // Used when in use (even if not owned), else Usable when owned, else Buyable.
  ECardDecoState GetDecoState(ECardFront x) const;
  ECardDecoState GetDecoState(ECardBack x) const;
  ECardDecoState GetDecoState(ECardTablo x) const;
  int64_t GetDecoPrice(ECardFront x) const { return DecoData::GetPrice(x); }
  int64_t GetDecoPrice(ECardBack x) const { return DecoData::GetPrice(x); }
  int64_t GetDecoPrice(ECardTablo x) const { return DecoData::GetPrice(x); }
  // False when not owned or already in use; otherwise puts it in use.
  bool ChangeDeco(ECardFront x);
  bool ChangeDeco(ECardBack x);
  bool ChangeDeco(ECardTablo x);
  int32_t GetFrontDecoCount() const { return static_cast<int32_t>(decoData.front.size()); }
  int32_t GetBackDecoCount() const { return static_cast<int32_t>(decoData.back.size()); }
  // The starting decorations are always owned.
  void InitDeco();

  // --- advertisement counters -------------------------------------------------------------------
  // The record for the product; null when there is none.
  ADRewardData* GetADReward(EProduct _product);
  void InitADReward();
  // Creates the record when missing, then Init()s it.
  void InitADReward(EProduct _product);

  // --- deals and statistics ---------------------------------------------------------------------
  bool WinnableOnly() const { return dealOption.WinnableOnly; }
  void SetWinnableOnly(bool v) { dealOption.WinnableOnly = v; }
  // The record of the draw mode (three cards or one).
  StatisticsData& GetStatistics(bool _threeCard);
  const StatisticsData& GetStatistics(bool _threeCard) const;

  // --- load, save, daily reward ------------------------------------------------------------------
  // Reads every key; a missing or unreadable one keeps the record in memory
  // (but for ClampedMoves, which then reads as empty).
  // Then completes lands, currencies, advertisement counters and decorations.
  void LoadPlayerData();
  void SavePlayerData() const;
  // Grants the daily reward once per calendar day.
  void CheckDailyReward();

  // --- records, in their declaration order ----------------------------------------------------------
  // The daily-reward stamp lives in Data.DailyRewardTime.
  BasicData Data;
  std::vector<CurrencyData> Currency;
  LocalCardData CardData;
  std::vector<CardHistory> HistoryList;
  ::CatData catData;
  std::vector<ADRewardData> ADReward;
  DecoData decoData;
  ::FreeHeart freeCatHeart;
  ::LoginData loginData;
  std::vector<LandData> LandList;
  // Kept under keys of their own, so that the records above keep their stored form.
  std::vector<StatisticsData> Statistics = MakeStatistics();
  DealOptionData dealOption;
  std::vector<ClampedMove> ClampedMoves;  // moves of HistoryList that the floor of 0 points cut short
  std::vector<PresentData> Present;       // the present out on the island, if any (at most one)

 private:
  static std::vector<StatisticsData> MakeStatistics() {
    std::vector<StatisticsData> list;
    InitStatistics(list);
    return list;
  }
  CurrencyData* CurrencyRecord(ECurrency _currency);
  const CurrencyData* CurrencyRecord(ECurrency _currency) const;

  PlayerDataHooks hooks_;
};
