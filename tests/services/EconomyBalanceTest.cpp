// 10,000 random shop, advertisement, present, decoration and gift actions
// with random clock jumps, pauses, reloads and kills (a reload without a
// save). After each action the player's hearts, fish and skill items must
// equal what the test saw granted minus what it saw paid: no currency is lost
// or made by a fault.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "engine/platform/LocalAdNetwork.h"
#include "game/GameManager.h"
#include "services/AdPrimary.h"
#include "services/AdSecondary.h"
#include "services/AdvertisementManager.h"
#include "support/EconomyGame.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpPresentBalloon.h"
#include "ui/PopUpRequestPurchase.h"
#include "ui/PopUpShop.h"
#include "ui/UICardShopCell.h"
#include "ui/UIShopCell.h"

namespace {

constexpr int kActions = 10000;
constexpr int64_t kTicksPerHour = 36'000'000'000;

// What the player should own, from what the test saw happen.
struct Ledger {
  int64_t hearts = 0, fish = 0;
  std::array<int64_t, 3> skills{};                    // revert, bottom deal, shuffle
  int64_t giftDay = -1;                               // calendar day (days since 0001-01-01) of the last gift
  std::map<EProduct, std::pair<int64_t, int>> adUse;  // day of last use, count that day
  std::set<std::string> decos;                        // bought decorations
  bool operator==(const Ledger&) const = default;
};

size_t SkillIndex(ECurrency c) {
  return c == ECurrency::Skill_Revert ? 0 : c == ECurrency::Skill_BottomDeal ? 1 : 2;
}

struct Pack {
  EProduct product;
  ECurrency skill;
  int64_t price, reward;
};
constexpr Pack kPacks[] = {{EProduct::item_bottomdeal_1, ECurrency::Skill_BottomDeal, 90, 3},
                           {EProduct::item_bottomdeal_2, ECurrency::Skill_BottomDeal, 300, 10},
                           {EProduct::item_shuffle_1, ECurrency::Skill_Shuffle, 90, 3},
                           {EProduct::item_shuffle_3, ECurrency::Skill_Shuffle, 900, 30},
                           {EProduct::item_revert_1, ECurrency::Skill_Revert, 45, 3},
                           {EProduct::item_revert_2, ECurrency::Skill_Revert, 150, 10}};
struct AdOffer {
  EProduct product;
  int64_t hearts;
  ECurrency skill;  // End for hearts
};
constexpr AdOffer kAdOffers[] = {{EProduct::ad_heart, 5, ECurrency::End},
                                 {EProduct::ad_item_revert, 0, ECurrency::Skill_Revert},
                                 {EProduct::ad_item_bottomdeal, 0, ECurrency::Skill_BottomDeal},
                                 {EProduct::ad_item_shuffle, 0, ECurrency::Skill_Shuffle}};

class EconomyBalanceTest : public testsupport::EconomyGame {
 protected:
  void SetUp() override {
    EconomyGame::SetUp();
    engine().settings().SetNumber("ads.countdown", 0.03);
  }

  int64_t Day() const { return now_ / (24 * kTicksPerHour); }
  void SetClock(int64_t ticks) {
    now_ = ticks;
    clock().Set(now_);
  }

  // --- the game's side ---
  PopUpShop* shop() { return dynamic_cast<PopUpShop*>(popUps().GetObject(EPopUp::Shop, true)); }
  PopUpShop* cardShop() { return dynamic_cast<PopUpShop*>(popUps().GetObject(EPopUp::CardShop, true)); }
  void OpenShops() {
    if (!popUps().IsOpen(EPopUp::Shop)) popUps().OpenPopUp(EPopUp::Shop, {EShopTab::Item});
    if (!popUps().IsOpen(EPopUp::CardShop)) popUps().OpenPopUp(EPopUp::CardShop, {EShopTab::Front});
  }
  // Notices and boxes go at once; the two shops stay.
  void ClearNotices() {
    for (PopUp* p : popUps().pool)
      if (p->Active() && !p->Is(EPopUp::Shop) && !p->Is(EPopUp::CardShop)) p->Clear();
  }
  void AnswerQuestion(bool yes) {
    for (PopUp* p : popUps().pool)
      if (auto* q = dynamic_cast<PopUpRequestPurchase*>(p); q && q->Active() && !q->closing()) {
        yes ? q->OnClick_Yes() : q->OnClick_No();
        return;
      }
  }
  engine::platform::LocalAdNetwork* ShowingNetwork() {
    AdvertisementManager& ads = AdvertisementManager::instance();
    if (ads.primary()->network()->showing()) return ads.primary()->network();
    if (ads.secondary()->network()->showing()) return ads.secondary()->network();
    return nullptr;
  }
  // Lets a requested advertisement run; true when the player watched it to the end.
  bool RunAdvertisement(bool watch) {
    // A showing starts within the request.
    engine::platform::LocalAdNetwork* network = ShowingNetwork();
    if (network && !watch) network->CloseShowing();  // the placeholder's close button
    for (int i = 0; i < 120 && AdvertisementManager::instance().IsADShow(); ++i) Step();
    return network && watch;
  }
  void SaveSeen() {
    saved_ = ledger_;
    spentAtFrame_.reset();
  }
  // A heart spent outside the shop is stored by the end of the frame it was
  // spent in, with everything else the player holds; a kill before that frame
  // ends gives it back.
  void SpendOutsideTheShop() {
    ASSERT_TRUE(player().UseCurrecny(ECurrency::Heart, 1));
    ledger_.hearts -= 1;
    if (!spentAtFrame_) spentAtFrame_ = engine().time().frameCount();
  }
  void NoteFramesSinceTheSpend() {
    if (spentAtFrame_ && engine().time().frameCount() > *spentAtFrame_) SaveSeen();
  }
  // The daily check ran (start of play, resume): the gift comes when the stamp is of another day.
  void GiftCheck(bool saves) {
    if (ledger_.giftDay != Day()) {
      ledger_.giftDay = Day();
      for (int64_t& s : ledger_.skills) s += 1;
    }
    if (saves) SaveSeen();
  }

  bool AdAvailable(EProduct product) {
    auto& [day, count] = ledger_.adUse[product];
    if (day != Day()) count = 0;
    return count < 5;
  }
  void UseAd(EProduct product) {
    auto& [day, count] = ledger_.adUse[product];
    if (day != Day()) count = 0;
    day = Day();
    ++count;
  }

  void Check(int action, const char* what) {
    ASSERT_EQ(Hearts(), ledger_.hearts) << "action " << action << " (" << what << ")";
    ASSERT_EQ(player().GetCurrency(ECurrency::Fish), ledger_.fish) << "action " << action << " (" << what << ")";
    for (ECurrency c : {ECurrency::Skill_Revert, ECurrency::Skill_BottomDeal, ECurrency::Skill_Shuffle})
      ASSERT_EQ(player().GetCurrency(c), ledger_.skills[SkillIndex(c)])
          << "action " << action << " (" << what << "), skill " << static_cast<int>(c);
    ASSERT_FALSE(AdvertisementManager::instance().IsADShow())
        << "action " << action << ": the advertising layer is stuck";
  }

  Ledger ledger_, saved_;
  std::optional<uint64_t> spentAtFrame_;  // the frame of a spend not yet seen stored
  int64_t now_ = 0;
  std::mt19937 rng_{20261224};
  int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
};

TEST_F(EconomyBalanceTest, TenThousandRandomActionsNeitherLoseNorMakeCurrency) {
  SetClock(engine::ticks::FromDateTime({2026, 12, 24, 9, 0, 0}));
  BootWith(0);  // a returning player; its first start of the day brought the gift
  ledger_.giftDay = Day();
  ledger_.skills = {1, 1, 1};
  SaveSeen();
  ledger_ = {player().GetCurrency(ECurrency::Heart), 0, ledger_.skills, ledger_.giftDay, {}, {}};
  ASSERT_EQ(player().GetCurrency(ECurrency::Skill_Shuffle), 1);
  OpenShops();
  Step(20);

  std::map<std::string, int> counts;
  for (int action = 0; action < kActions; ++action) {
    const int kind = Roll(100);
    const char* what = "";
    if (kind < 8) {
      what = "hearts earned";
      const int64_t n = 1 + Roll(400);
      player().AddCurrency(ECurrency::Heart, n);
      ledger_.hearts += n;
      engine().NotifyPause(true);  // stored with the next pause, like a clear screen's pay-out
      SaveSeen();
      engine().NotifyPause(false);
      GiftCheck(false);
    } else if (kind < 30) {
      what = "item pack";
      const Pack& pack = kPacks[Roll(6)];
      auto* cell =
          dynamic_cast<UIShopCell*>(shop()->offset->Find("Content_Item/Cell_" + std::string(EnumName(pack.product))));
      ASSERT_TRUE(cell);
      cell->OnClick_RequestBuy();
      const bool yes = Roll(5) != 0;
      // Hearts can be spent by another path while the question is open.
      if (Roll(10) == 0 && ledger_.hearts > 0) SpendOutsideTheShop();
      const bool enough = ledger_.hearts >= pack.price;
      AnswerQuestion(yes);
      if (yes && enough) {
        ledger_.hearts -= pack.price;
        ledger_.skills[SkillIndex(pack.skill)] += pack.reward;
        SaveSeen();
      }
    } else if (kind < 55) {
      what = "advertisement offer";
      const AdOffer& offer = kAdOffers[Roll(4)];
      // Now and then a network misbehaves or the device is offline.
      const int trouble = Roll(12);
      engine().settings().SetBool("network.offline", trouble == 0);
      engine().settings().SetBool("ads.primary.failShow", trouble == 1);
      auto* cell = dynamic_cast<UIShopCell_Ad*>(
          shop()->offset->Find("Content_Item/Cell_" + std::string(EnumName(offer.product))));
      if (!cell) cell = dynamic_cast<UIShopCell_Ad*>(shop()->offset->Find("Content_Heart/Cell_ad_heart"));
      ASSERT_TRUE(cell);
      const bool available = AdAvailable(offer.product);
      cell->RequestBuy();
      if (Roll(8) == 0) cell->RequestBuy();  // a second tap while it runs
      const bool watched = RunAdvertisement(Roll(4) != 0);
      if (available && watched) {
        ledger_.hearts += offer.hearts;
        if (offer.skill != ECurrency::End) ledger_.skills[SkillIndex(offer.skill)] += 1;
        UseAd(offer.product);
        SaveSeen();
      }
      engine().settings().SetBool("network.offline", false);
      engine().settings().SetBool("ads.primary.failShow", false);
    } else if (kind < 70) {
      what = "present balloon";
      auto* balloon = dynamic_cast<PopUpPresentBalloon*>(popUps().OpenPopUp(EPopUp::PresentBalloon));
      ASSERT_TRUE(balloon);
      const ECurrency reward = balloon->reward;
      const int64_t amount = balloon->rewardCount;
      auto pay = [&] {
        if (reward == ECurrency::Fish)
          ledger_.fish += amount;
        else
          ledger_.skills[SkillIndex(reward)] += amount;
        SaveSeen();
      };
      if (Roll(2) == 0) {
        balloon->OnClick_Heart();
        if (ledger_.hearts >= 5) {
          ledger_.hearts -= 5;
          pay();
        }
      } else {
        balloon->OnClick_Ad();
        balloon->OnClick_Heart();            // ignored while the advertisement runs
        if (Roll(6) == 0) balloon->Clear();  // closed before the answer: the answer pays nothing
        const bool open = balloon->Active();
        if (RunAdvertisement(Roll(3) != 0) && open) pay();
      }
    } else if (kind < 82) {
      what = "decoration";
      const int tab = Roll(3);
      std::string name;
      if (tab == 0) name = "Content_Front/Cell_Deco_" + std::string(EnumName(static_cast<ECardFront>(2 + Roll(4))));
      if (tab == 1) name = "Content_Back/Cell_Deco_" + std::string(EnumName(static_cast<ECardBack>(Roll(9))));
      if (tab == 2) name = "Content_Tableau/Cell_Deco_" + std::string(EnumName(static_cast<ECardTablo>(Roll(12))));
      auto* cell = dynamic_cast<UICardShopCell*>(cardShop()->offset->Find(name));
      ASSERT_TRUE(cell) << name;
      int64_t price = 0;
      bool owned = false;
      if (auto* f = dynamic_cast<UICardShopCell_Front*>(cell)) {
        price = player().GetDecoPrice(f->product);
        owned = player().HasDeco(f->product);
      } else if (auto* b = dynamic_cast<UICardShopCell_Back*>(cell)) {
        price = player().GetDecoPrice(b->product);
        owned = player().HasDeco(b->product);
      } else if (auto* t = dynamic_cast<UICardShopCell_Tableau*>(cell)) {
        price = player().GetDecoPrice(t->product);
        owned = player().HasDeco(t->product);
      }
      cell->RequestBuy();
      if (Roll(4) == 0) cell->RequestBuy();  // a second question for the same decoration
      AnswerQuestion(true);
      AnswerQuestion(true);
      if (!owned && ledger_.hearts >= price) {
        ledger_.hearts -= price;
        ledger_.decos.insert(name);
        SaveSeen();
      }
    } else if (kind < 92) {
      what = "clock";
      const int jump = Roll(10);
      SetClock(now_ + (jump == 0 ? -(1 + Roll(48)) : 1 + Roll(20)) * kTicksPerHour);
      engine().NotifyPause(true);
      SaveSeen();
      engine().NotifyPause(false);
      GiftCheck(false);
    } else if (kind < 96) {
      what = "frames";
      Step(1 + Roll(20));
    } else {
      const bool kill = Roll(2) == 0;
      what = kill ? "kill and restart" : "pause and reload";
      if (!kill) {
        engine().NotifyPause(true);
        SaveSeen();
        engine().NotifyPause(false);
        GiftCheck(false);
      }
      // What is stored is all that comes back; loading looks at every advertisement counter.
      NoteFramesSinceTheSpend();
      ledger_ = saved_;
      for (const AdOffer& offer : kAdOffers) AdAvailable(offer.product);
      game().ReloadSystem();
      ASSERT_TRUE(StepUntilLoaded());
      GiftCheck(false);
      OpenShops();
      Step(2);
    }
    ++counts[what];
    ClearNotices();
    Check(action, what);
    if (HasFatalFailure()) return;
  }
  for (const auto& [what, n] : counts) std::printf("[ economy ] %5d x %s\n", n, what.c_str());
  std::printf("[ economy ] end: %lld hearts, %lld fish, skills %lld/%lld/%lld, %zu decorations bought\n",
              static_cast<long long>(ledger_.hearts), static_cast<long long>(ledger_.fish),
              static_cast<long long>(ledger_.skills[0]), static_cast<long long>(ledger_.skills[1]),
              static_cast<long long>(ledger_.skills[2]), ledger_.decos.size());
}

}  // namespace
