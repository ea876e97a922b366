/*
 * Gives data tests one fixed set of player contents, the same on each call. Lists are cleared or
 * assigned anew before they are filled, so entries from earlier use do not linger.
 */
#pragma once
// Shared by the data tests: a player whose every record holds something other
// than its initial values, lists included.

#include "data/PlayerData.h"

namespace datatest {

// Fills every record of `p` with distinct values (a hand in progress, a move
// history, cats, owned decorations …).
inline void FillPlayerData(PlayerData& p) {
  p.Data.land = ELand::Land1;
  p.Data.GameStep = 3;
  p.Data.TutorialStep = 6;
  p.Data.Wins = 12;
  p.Data.CardFront = ECardFront::card_5_;
  p.Data.CardBack = ECardBack::card_back_07;
  p.Data.CardTablo = ECardTablo::tablo_11;
  p.Data.Offering = EOffering::None;
  p.Data.Language = ELanguage::Korea;
  p.Data.BG_Sound = false;
  p.Data.FX_Sound = true;
  p.Data.Hint = false;
  p.Data.ThreeCard = true;
  p.Data.DailyRewardTime = 639000000000000000;

  p.Currency.clear();
  for (int64_t c = 0; c < 7; ++c) {
    CurrencyData& d = p.Currency.emplace_back(c);
    // The totals run from 1007 to 7007 and the used counts from 0 to 1800, so swapped entries or
    // swapped fields show.
    d.TotalCount = 1000 * (c + 1) + 7;
    d.UsedCount = 300 * c;
  }

  LocalCardData& h = p.CardData;
  h = LocalCardData();
  h.auto_ = true;
  std::vector<std::vector<CardData>*> piles = {&h.open,    &h.remain,  &h.top_1,   &h.top_2,   &h.top_3,
                                               &h.top_4,   &h.field_1, &h.field_2, &h.field_3, &h.field_4,
                                               &h.field_5, &h.field_6, &h.field_7};
  for (int card = 51; card >= 0; --card) {  // reverse order, so order mistakes show
    CardData d(static_cast<ECard>(card));
    if (card % 3 == 0) d.Open();
    // The 13 piles get four cards each by remainder: 51, 38, 25 and 12 all go to field_7. The deck
    // also receives all 52, so each card is stored twice.
    piles[static_cast<size_t>(card) % piles.size()]->push_back(d);
    h.deck.push_back(d);
  }
  h.threeCard = true;
  h.point = 345;
  // A quarter is exact in binary, so this value can be compared for equality.
  h.time = 123.25f;

  p.HistoryList.clear();
  for (int i = 0; i < 40; ++i)
    p.HistoryList.emplace_back(static_cast<EField>(i % 12), i, static_cast<EField>((i * 5) % 12), 40 - i, i % 2 == 0);

  // The top bit is set, so the value does not fit a signed 64-bit integer.
  p.catData.changeTime = 0xF123456789ABCDEFull;
  p.catData.normalCats = {17, 3, 59, 0, 41, 8};

  p.ADReward.clear();
  for (EProduct product : {EProduct::ad_heart, EProduct::ad_item_balloon, EProduct::ad_item_revert,
                           EProduct::ad_item_bottomdeal, EProduct::ad_item_shuffle}) {
    ADRewardData& r = p.ADReward.emplace_back(product);
    r.time = 638000000000000000 + static_cast<int64_t>(product);
    // The remainder keeps the count below the maximum of 5.
    r.count = static_cast<int32_t>(product) % 5;
    r.max = 5;
  }

  p.decoData.front = {ECardFront::card_2_, ECardFront::card_5_, ECardFront::card_1_};
  p.decoData.back = {ECardBack::card_back_02, ECardBack::card_back_09, ECardBack::card_back_07, ECardBack::card_back_01,
                     ECardBack::card_back_05};
  p.decoData.tablo = {ECardTablo::tablo_01, ECardTablo::tablo_11};

  p.freeCatHeart.count = 4;
  // Odd and above 2^53, so passing through a double would change it.
  p.freeCatHeart.lastTime = 638999999999999999;

  p.loginData.login = ESocialLogin::Failure;
  p.loginData.ContinueWins = 21;
  p.loginData.TotalFishs = 987654321;
  p.loginData.Review = true;
  p.loginData.ClearCountForAD = 1;

  p.LandList = {LandData(ELand::Land1, 7)};
}

}  // namespace datatest
