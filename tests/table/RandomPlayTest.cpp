// A long random session: legal and illegal touches, drags with one and two
// fingers, draws, skills, undos, answers to the auto-complete question and
// pause-and-restore over many seeded hands. After every frame: each of the 52
// cards lies in exactly one pile and the piles agree with the cards, the stock
// and waste views agree with the pile, the points are not below 0, the hand as
// saved restores (on a second table) to the same piles, and the rules hold:
// foundations build up by suit from the ace, face-up runs in the columns
// descend in alternating colours, face-down cards lie only beneath face-up
// ones. An undo leaves the table exactly as it was before the move it takes back.

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "core/GameDefine.h"
#include "core/Piles.h"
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

  // --- what the rules and the undo compare -------------------------------------------------
  struct Placed {
    ECard card;
    bool open;
    bool operator==(const Placed&) const = default;
  };
  struct TableState {
    std::array<std::vector<Placed>, piles::kCount> piles;
    size_t stock = 0;  // cards of the Bag still to draw
    int64_t points = 0;
    bool operator==(const TableState&) const = default;
  };
  TableState Snapshot() {
    TableState s;
    for (EField f : piles::kAll)
      for (const Card* c : table().GetCardList(f)) s.piles[piles::Index(f)].push_back({c->GetCardNum(), c->IsOpen()});
    s.stock = bag().remain.size();
    s.points = table().GetCardPoint();
    return s;
  }
  static std::string Describe(const TableState& s) {
    std::ostringstream out;
    for (EField f : piles::kAll) {
      out << EnumName(f) << ":";
      for (const Placed& p : s.piles[piles::Index(f)]) out << " " << EnumName(p.card) << (p.open ? "" : "(down)");
      out << "\n";
    }
    out << "stock " << s.stock << ", points " << s.points;
    return out.str();
  }
  static bool Follows(ECard below, ECard above) {
    return GameDefine::GetCardNumber(above) + 1 == GameDefine::GetCardNumber(below) &&
           GameDefine::GetCardColor(above) != GameDefine::GetCardColor(below);
  }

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
    CheckRules();
    CheckUndo();
    if (gamePlay->IsSaveAble()) CheckSaveRestores();
  }

  void CheckRules() {
    for (EField top : piles::kTops) {
      const std::vector<Card*>& pile = table().GetCardList(top);
      for (size_t i = 0; i < pile.size(); ++i) {
        const ECard c = pile[i]->GetCardNum();
        ASSERT_TRUE(pile[i]->IsOpen()) << EnumName(c) << " lies face down on " << EnumName(top) << Where();
        ASSERT_EQ(GameDefine::GetCardNumber(c), static_cast<int>(i))
            << EnumName(c) << " on " << EnumName(top) << Where();
        ASSERT_EQ(GameDefine::GetCardSymbol(c), GameDefine::GetCardSymbol(pile.front()->GetCardNum()))
            << EnumName(c) << " on " << EnumName(top) << Where();
      }
    }
    std::array<std::vector<ECard>, 7> columns;
    for (size_t k = 0; k < piles::kColumns.size(); ++k) {
      const std::vector<Card*>& pile = table().GetCardList(piles::kColumns[k]);
      for (size_t i = 0; i < pile.size(); ++i) {
        columns[k].push_back(pile[i]->GetCardNum());
        if (i == 0) continue;
        const Card* below = pile[i - 1];
        const Card* above = pile[i];
        ASSERT_TRUE(above->IsOpen() || !below->IsOpen())
            << EnumName(above->GetCardNum()) << " lies face down on a face-up card in " << EnumName(piles::kColumns[k])
            << Where();
        if (!below->IsOpen() || Follows(below->GetCardNum(), above->GetCardNum())) continue;
        const std::pair pair{below->GetCardNum(), above->GetCardNum()};
        if (allowedPairs_.count(pair)) continue;
        // The bottom deal takes a card out of a run: the cards above it close the gap.
        ASSERT_TRUE(ClosedAGap(k, pair)) << EnumName(pair.second) << " lies on " << EnumName(pair.first) << " in "
                                         << EnumName(piles::kColumns[k]) << Where();
        allowedPairs_.insert(pair);
      }
    }
    lastColumns_ = columns;
  }
  // In the frame before, one card lay between the two, and it has gone to a foundation.
  bool ClosedAGap(size_t column, std::pair<ECard, ECard> pair) const {
    const std::vector<ECard>& before = lastColumns_[column];
    for (size_t i = 0; i + 2 < before.size(); ++i)
      if (before[i] == pair.first && before[i + 2] == pair.second)
        return GameDefine::IsTopField(Find(before[i + 1])->Field());
    return false;
  }
  void AllowThePairsOnTheTable() {
    for (EField column : piles::kColumns) {
      const std::vector<Card*>& pile = table().GetCardList(column);
      for (size_t i = 1; i < pile.size(); ++i) allowedPairs_.insert({pile[i - 1]->GetCardNum(), pile[i]->GetCardNum()});
    }
  }

  // The table before each move of the history (none where several moves came in one frame): an
  // undo must bring back the last of them.
  void CheckUndo() {
    const size_t records = player().HistoryList.size();
    if (records == beforeMoves_.size() + 1) {
      beforeMoves_.push_back(lastState_);
    } else if (records + 1 == beforeMoves_.size() && undoPressed_) {
      if (beforeMoves_.back()) {
        const TableState now = Snapshot();
        ASSERT_TRUE(now == *beforeMoves_.back()) << "after the undo:\n"
                                                 << Describe(now) << "\nbefore the move:\n"
                                                 << Describe(*beforeMoves_.back()) << Where();
        ++undos;
      }
      beforeMoves_.pop_back();
    } else if (records != beforeMoves_.size()) {
      beforeMoves_.resize(records);  // a new hand, or several moves at once
    }
    lastState_ = Snapshot();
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
    // The columns of a late hand lie in random order; only moves are held to the rules.
    AllowThePairsOnTheTable();
    table().Play();
    Check();
  }

  void PressWidget(engine::Widget* w) {
    if (!w || !w->activeInHierarchy()) return;
    Touch(0, engine::TouchPhase::Began, w->position().xy());
    Touch(0, engine::TouchPhase::Ended, w->position().xy());
  }

  // --- one random action -------------------------------------------------------------------------
  void PressUndo() {
    undoPressed_ = true;
    for (UISkillButton* b : table().skillGroup->skills)
      if (b->skill == ECardSkill::Revert) PressWidget(b);
    undoPressed_ = false;
  }

  void Act() {
    const size_t records = player().HistoryList.size();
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
      if (skill == ECardSkill::Revert) {
        PressUndo();
      } else {
        for (UISkillButton* b : table().skillGroup->skills)
          if (b->skill == skill) PressWidget(b);
      }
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
    // Now and then a move is taken back at once (a card it turned over turns back).
    if (player().HistoryList.size() > records && Draw(4) == 0) {
      lastAction = "undo the move";
      PressUndo();
      Frames(1 + Draw(6));
    }
    // Keep the skills affordable.
    for (ECurrency c : {ECurrency::Skill_Revert, ECurrency::Skill_BottomDeal, ECurrency::Skill_Shuffle})
      if (player().GetCurrency(c) < 2) player().AddCurrency(c, 5);
  }

  CardManager* shadow = nullptr;
  RecordingServices shadowServices;
  std::set<std::pair<ECard, ECard>> allowedPairs_;  // face-up pairs off the rules that the table may show
  std::array<std::vector<ECard>, 7> lastColumns_;
  std::vector<std::optional<TableState>> beforeMoves_;
  TableState lastState_;
  bool undoPressed_ = false;  // the frames of a press on the undo button
  int undos = 0;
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
  std::printf("[ soak ] %d hands, %d actions, %ld frames, %d won, %zu auto-complete offers, %d undos checked\n", kHands,
              kHands * kActionsPerHand, frames, won, services.boxes.size(), undos);
  EXPECT_GT(won, 0) << "the session reaches the end of a hand";
  EXPECT_GT(undos, 0) << "the session takes moves back";
}

}  // namespace
}  // namespace tabletest
