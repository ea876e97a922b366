// A long random session: legal and illegal touches, drags with one and two
// fingers, draws, skills, undos, answers to the auto-complete question and
// pause-and-restore over many seeded hands. After every frame: each of the 52
// cards lies in exactly one pile and the piles agree with the cards, the stock
// and waste views agree with the pile, the points are not below 0, and the
// hand as saved restores (on a second table) to the same piles.

#include <algorithm>
#include <array>
#include <sstream>

#include "engine/Input.h"
#include "table/TableFixture.h"
#include "table/UISkillGroup.h"
#include "ui/UILabelButton.h"

namespace tabletest {
namespace {

// Raise by hand for a longer soak (the default keeps the run to a few seconds
// under the sanitizers).
constexpr int kSoakFactor = 1;
constexpr int kHands = 8 * kSoakFactor;
constexpr int kActionsPerHand = 350;

class RandomPlayTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    shadowServices.gamePlay = gamePlay;
    shadow = engine().uiRoot().AddChild<CardManager>();
    shadow->SetServices(&shadowServices);
    shadow->Build(engine().interfaceCamera().logicalWidth());
    shadow->SetLocalPosition({10000, 0, 0});  // out of reach of every touch
    shadow->CardSizeToGlobalScale();
    shadow->BagDeck->CalculateOpenPos();
  }

  int Draw(int n) { return static_cast<int>(rng() % static_cast<uint64_t>(n)); }
  uint64_t rng() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  engine::Vec2 RandomPoint() {
    const float w = engine().interfaceCamera().logicalWidth();
    return {static_cast<float>(Draw(static_cast<int>(w))) - w / 2, static_cast<float>(Draw(1280)) - 640};
  }
  Card* RandomCard() {
    std::vector<Card*> live;
    for (Card* c : table().ObjPool)
      if (c->Active()) live.push_back(c);
    return live.empty() ? nullptr : live[static_cast<size_t>(Draw(static_cast<int>(live.size())))];
  }
  engine::Vec2 RandomTarget() {
    const EField f = static_cast<EField>(Draw(12));
    if (Card* last = table().GetLastCard(f)) return last->position().xy();
    return table().GetFieldObject(f)->position().xy();
  }

  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n && !HasFatalFailure(); ++i) {
      Step(1, dt);
      ++frames;
      Check();
    }
  }
  void Touch(int finger, engine::TouchPhase phase, engine::Vec2 ui) {
    engine().input().PushTouch(finger, phase, engine().interfaceCamera().InterfaceToScreen(ui));
    Frames(1);
  }

  bool Dealing() const { return dealing_; }

  // --- the checks -------------------------------------------------------------------------
  void Check() {
    ASSERT_GE(table().GetCardPoint(), 0) << Where();
    std::array<int, 52> seen{};
    int total = 0;
    for (int f = 0; f <= static_cast<int>(EField::Field_7); ++f) {
      const EField field = static_cast<EField>(f);
      const std::vector<Card*>& pile = table().GetCardList(field);
      for (size_t i = 0; i < pile.size(); ++i) {
        const Card* c = pile[i];
        const int id = static_cast<int>(c->GetCardNum());
        ASSERT_TRUE(id >= 0 && id < 52) << Where();
        ++seen[static_cast<size_t>(id)];
        ++total;
        ASSERT_EQ(c->Field(), field) << EnumName(c->GetCardNum()) << Where();
        const bool column = field >= EField::Field_1;
        const Card* expectedNext = column && i + 1 < pile.size() ? pile[i + 1] : nullptr;
        ASSERT_EQ(c->Next(), expectedNext) << EnumName(field) << " " << i << Where();
      }
    }
    for (int id = 0; id < 52; ++id) ASSERT_LE(seen[static_cast<size_t>(id)], 1) << EnumName(ECard(id)) << Where();
    // A deal lays the cards out one by one and hands the stock its views at the end.
    if (Dealing()) return;
    ASSERT_EQ(total, 52) << Where();

    // The stock and waste views are the pile: stock in order, then the waste top first.
    const CardBag& b = bag();
    {
      std::vector<Card*> joined(b.remain.begin(), b.remain.end());
      joined.insert(joined.end(), b.open.rbegin(), b.open.rend());
      ASSERT_EQ(joined, table().GetCardList(EField::Bag)) << Where();
      for (const Card* c : b.remain) ASSERT_FALSE(c->IsOpen()) << Where();
      for (const Card* c : b.open) ASSERT_TRUE(c->IsOpen()) << Where();
    }
    if (gamePlay->IsSaveAble()) CheckSaveRestores();
  }

  void CheckSaveRestores() {
    table().SavePlayData();
    const LocalCardData& saved = player().GetPlayCardData();
    ASSERT_TRUE(saved.IsValid()) << Where();
    ASSERT_TRUE(shadow->LoadPlayData()) << Where();
    for (int f = 0; f <= static_cast<int>(EField::Field_7); ++f) {
      const auto& a = table().GetCardList(static_cast<EField>(f));
      const auto& b = shadow->GetCardList(static_cast<EField>(f));
      ASSERT_EQ(a.size(), b.size()) << EnumName(static_cast<EField>(f)) << Where();
      for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i]->GetCardNum(), b[i]->GetCardNum()) << Where();
        ASSERT_EQ(a[i]->IsOpen(), b[i]->IsOpen()) << Where();
      }
    }
    ASSERT_EQ(bag().remain.size(), shadow->BagDeck->remain.size()) << Where();
    const Card* top = bag().open.empty() ? nullptr : bag().open.back();
    const Card* shadowTop = shadow->BagDeck->dragCard;
    ASSERT_EQ(top ? top->GetCardNum() : ECard::End, shadowTop ? shadowTop->GetCardNum() : ECard::End) << Where();
    ASSERT_EQ(shadow->GetCardPoint(), table().GetCardPoint()) << Where();
    ASSERT_EQ(shadow->IsAutoCompleteShowing(), table().IsAutoCompleteShowing()) << Where();
  }

  std::string Where() const {
    std::ostringstream out;
    out << " (hand " << hand << ", action " << action << " " << lastAction << ", frame " << frames << ")";
    return out.str();
  }

  // --- the play screen, as far as the table needs it ------------------------------------------
  void StartHand() {
    table().CardPointClear();
    table().ClearAllObject();
    table().ClearPlayData();
    gamePlay->step = EGameStep::Play;
    dealing_ = true;
    table().Play();
    for (int i = 0; i < 400 && table().IsRoutineRunning(); ++i) Frames(1);
    dealing_ = false;
    Check();
  }

  // A late hand: each suit partly on its foundation, the rest face up in the
  // columns in random order, a few cards in the stock and waste.
  void StartLateHand() {
    gamePlay->step = EGameStep::Play;
    table().ClearAllObject();
    table().ClearPlayData();
    LocalCardData& saved = player().GetPlayCardData();
    std::array<std::vector<CardData>*, 4> tops = {&saved.top_1, &saved.top_2, &saved.top_3, &saved.top_4};
    std::array<std::vector<CardData>*, 7> fields = {&saved.field_1, &saved.field_2, &saved.field_3, &saved.field_4,
                                                    &saved.field_5, &saved.field_6, &saved.field_7};
    std::vector<CardData> loose;
    for (int suit = 0; suit < 4; ++suit) {
      const int onTop = Draw(12);
      for (int r = 0; r < 13; ++r) {
        CardData d(ECard(suit * 13 + r));
        d.Open();
        (r < onTop ? tops[static_cast<size_t>(suit)] : &loose)->push_back(d);
      }
    }
    for (size_t i = loose.size(); i > 1; --i)
      std::swap(loose[i - 1], loose[static_cast<size_t>(Draw(static_cast<int>(i)))]);
    const int inBag = std::min<int>(Draw(4), static_cast<int>(loose.size()));
    for (int i = 0; i < inBag; ++i) {
      CardData d = loose.back();
      loose.pop_back();
      if (Draw(2) == 0) {
        d.Close();
        saved.remain.push_back(d);
      } else {
        saved.open.push_back(d);
      }
    }
    for (size_t i = 0; i < loose.size(); ++i) fields[static_cast<size_t>(Draw(7))]->push_back(loose[i]);
    saved.threeCard = player().ThreeCard();
    ASSERT_TRUE(table().LoadPlayData()) << Where();
    table().Play();
    Check();
  }

  void PressWidget(engine::Widget* w) {
    if (!w || !w->activeInHierarchy()) return;
    Touch(0, engine::TouchPhase::Began, w->position().xy());
    Touch(0, engine::TouchPhase::Ended, w->position().xy());
  }

  // --- one random action -------------------------------------------------------------------------
  void Act() {
    const int roll = Draw(100);
    if (roll < 28) {
      lastAction = "tap card";
      if (Card* c = RandomCard()) {
        const engine::Vec2 p = c->position().xy() + engine::Vec2{0, 30};
        Touch(0, engine::TouchPhase::Began, p);
        if (Draw(3) == 0) Touch(0, engine::TouchPhase::Moved, p + engine::Vec2{5, 0});
        Touch(0, engine::TouchPhase::Ended, p);
      }
    } else if (roll < 48) {
      lastAction = "drag card";
      if (Card* c = RandomCard()) {
        const engine::Vec2 from = c->position().xy() + engine::Vec2{0, 30};
        const engine::Vec2 to = Draw(4) == 0 ? RandomPoint() : RandomTarget();
        Touch(0, engine::TouchPhase::Began, from);
        const int steps = 1 + Draw(4);
        for (int s = 1; s <= steps; ++s)
          Touch(0, engine::TouchPhase::Moved, from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps)));
        Touch(0, engine::TouchPhase::Ended, to);
      }
    } else if (roll < 62) {
      lastAction = "tap stock";
      PressWidget(&bag());
    } else if (roll < 67) {
      lastAction = "stray touch";
      const engine::Vec2 p = RandomPoint();
      Touch(0, engine::TouchPhase::Began, p);
      Touch(0, engine::TouchPhase::Moved, RandomPoint());
      Touch(0, engine::TouchPhase::Ended, RandomPoint());
    } else if (roll < 72) {
      lastAction = "two fingers";
      Card* a = RandomCard();
      Card* b = RandomCard();
      if (a && b) {
        Touch(0, engine::TouchPhase::Began, a->position().xy());
        Touch(1, engine::TouchPhase::Began, b->position().xy());
        Touch(Draw(2), engine::TouchPhase::Moved, RandomTarget());
        const int first = Draw(2);
        Touch(first, engine::TouchPhase::Ended, RandomTarget());
        Touch(1 - first, engine::TouchPhase::Ended, RandomTarget());
      }
    } else if (roll < 86) {
      lastAction = "skill";
      // Mostly the bottom deal, so that hands come to their end.
      const int pick = Draw(10);
      const ECardSkill skill = pick < 6 ? ECardSkill::BottomDeal : pick < 8 ? ECardSkill::Revert : ECardSkill::Shuffle;
      for (UISkillButton* b : table().skillGroup->skills)
        if (b->skill == skill) PressWidget(b);
    } else if (roll < 89) {
      lastAction = "answer";
      services.Answer(Draw(3) != 0);
    } else if (roll < 91) {
      lastAction = "auto-complete button";
      PressWidget(table().BtnAutoComplete);
    } else if (roll < 93) {
      lastAction = "pause and restore";
      if (!table().IsCardDrag() && !table().IsRoutineRunning() && gamePlay->IsSaveAble()) {
        table().SavePlayData();
        ASSERT_TRUE(table().LoadPlayData()) << Where();
        table().Play();
      }
    } else if (roll < 95) {
      lastAction = "settings";
      player().SetThreeCard(Draw(2) == 0);
      player().SetHint(Draw(2) == 0);
    } else {
      lastAction = "wait";
      Frames(1 + Draw(30), Draw(5) == 0 ? 0.2 : kFrame);
    }
    Frames(1 + Draw(6));
    // Keep the skills affordable.
    for (ECurrency c : {ECurrency::Skill_Revert, ECurrency::Skill_BottomDeal, ECurrency::Skill_Shuffle})
      if (player().GetCurrency(c) < 2) player().AddCurrency(c, 5);
  }

  CardManager* shadow = nullptr;
  RecordingServices shadowServices;
  uint64_t state_ = 0x9E3779B97F4A7C15ull;
  bool dealing_ = false;
  int hand = 0, action = 0;
  long frames = 0;
  const char* lastAction = "";
};

TEST_F(RandomPlayTest, ThousandsOfRandomTouchesKeepTheTableWhole) {
  int won = 0;
  for (hand = 0; hand < kHands && !HasFatalFailure(); ++hand) {
    engine().random().Seed(1000 + static_cast<uint64_t>(hand));
    state_ = 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(hand) * 7919;
    player().SetThreeCard(hand % 3 == 1);
    if (hand % 2 == 0) {
      StartHand();
    } else {
      StartLateHand();
    }
    for (action = 0; action < kActionsPerHand && !HasFatalFailure(); ++action) {
      Act();
      if (gamePlay->step == EGameStep::Clear) {
        ++won;
        StartHand();  // the clear screen's OK deals the next hand
      }
    }
  }
  std::printf("[ soak ] %d hands, %d actions, %ld frames, %d won, %zu auto-complete offers\n", kHands,
              kHands * kActionsPerHand, frames, won, services.boxes.size());
  EXPECT_GT(won, 0) << "the session reaches the end of a hand";
}

}  // namespace
}  // namespace tabletest
