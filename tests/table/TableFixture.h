#pragma once
// The card table under test: a headless engine with a 720 × 1280 screen (one
// pixel per interface unit), the player's data, the play screen in its Play
// step, and services that record what the table asks of sound, effects and
// pop-ups (and hold the question box until the test answers it).
//
// Hands are laid out the way the game restores them: a saved hand in the
// player's data, then LoadPlayData. Cards are touched on their visible part
// through the engine's input, and frames are stepped on the clock.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "game/GameManager.h"
#include "support/EngineFixture.h"
#include "table/Card.h"
#include "table/CardBag.h"
#include "table/CardHint.h"
#include "table/CardManager.h"
#include "table/TableServices.h"
#include "table/UIGamePlay.h"

class UIManager;

namespace tabletest {

class RecordingServices : public TableServices {
 public:
  void PlaySfx(ESound_FX sound) override { sounds.push_back(sound); }
  void PlaySlect() override { sounds.push_back(ESound_FX::slect1); }
  void StartFx(EFx fx, engine::SceneObject* parent) override { effects.push_back({fx, parent}); }
  void StartUIFx(EFx fx, engine::Vec3) override { effects.push_back({fx, nullptr}); }
  void GameCompleteEffect() override { ++completeEffects; }
  void OpenBox(const std::string& content, const std::string&, const std::string&,
               std::function<void(bool)> result) override {
    boxes.push_back(content);
    pendingBox = std::move(result);
  }
  void OpenShop(EShopTab tab) override { shops.push_back(tab); }
  void PopNoti(const std::string& text) override { notices.push_back(text); }
  UIGamePlay* GamePlay() override { return gamePlay; }

  // Answers the open question box.
  void Answer(bool yes) {
    auto result = std::move(pendingBox);
    pendingBox = nullptr;
    if (result) result(yes);
  }
  int Count(ESound_FX sound) const;
  int Count(EFx fx) const;

  struct Fx {
    EFx fx;
    engine::SceneObject* parent;
  };
  std::vector<ESound_FX> sounds;
  std::vector<Fx> effects;
  int completeEffects = 0;
  std::vector<std::string> boxes;
  std::function<void(bool)> pendingBox;
  std::vector<EShopTab> shops;
  std::vector<std::string> notices;
  UIGamePlay* gamePlay = nullptr;
};

// The play screen with every part, as the table's tests need it: a finished
// hand moves it to its Clear step at once and stays on the table (the real
// play screen wipes the table once the clear panel has paid out).
class StandInPlayScreen : public UIGamePlay {
 public:
  engine::Routine EndPlay() override {
    step = EGameStep::Clear;
    co_return;
  }
};

// A leaderboard that remembers what it was sent.
class RecordingLogin : public GameLoginSystem {
 public:
  void LeaderboardScore(std::string_view id, int64_t score) override { posts.emplace_back(std::string(id), score); }
  std::vector<std::pair<std::string, int64_t>> posts;
};

// Two positions within a thousandth of a unit (world and local conversions round).
::testing::AssertionResult Near(engine::Vec3 a, engine::Vec3 b);

CardData Up(ECard c);
CardData Down(ECard c);
// Cards `from` … `to` of one suit, in that order.
std::vector<CardData> Cards(ECard from, ECard to, bool open);

// A saved hand. The cards no pile names go to `rest`: the bottom of the stock,
// face down, or the bottom of a column, face up.
struct Hand {
  EField rest = EField::Bag;
  std::vector<CardData> remain, open;
  std::vector<CardData> top[4];
  std::vector<CardData> field[7];
  bool threeCard = false;
  int64_t point = 0;
  bool autoButton = false;
};

class TableFixture : public testsupport::EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  PlayerData& player() { return GameManager::instance().playerData; }
  CardManager& table() { return *table_; }
  CardBag& bag() { return *table_->BagDeck; }

  // Writes the hand into the player's data and restores the table from it.
  void Restore(const Hand& hand);
  // Deals a new hand (or replays) and steps until the deal has ended.
  void DealNew();
  void Replay();
  // Steps until no card flies and no table routine runs (at most `seconds`).
  void Settle(double seconds = 10);

  Card* Find(ECard c) const;
  std::vector<ECard> Pile(EField f) const;
  std::vector<bool> Faces(EField f) const;

  // --- touches (finger 0 unless told) ---------------------------------------------
  // A point on the visible part of a card: its top strip.
  engine::Vec2 VisiblePoint(const Card* card) const;
  engine::Vec2 Centre(const engine::SceneObject* object) const;
  void Press(engine::Vec2 ui, int finger = 0);
  void MoveTo(engine::Vec2 ui, int finger = 0);
  void Release(engine::Vec2 ui, int finger = 0);
  // Press and release on the card without moving, then let it land.
  void TapCard(ECard c);
  // Press on the card, drag it to `ui` in steps and release there, then let it land.
  void DragCard(ECard c, engine::Vec2 ui);
  void TapStock();
  // The play screen's skill button pressed and released.
  void PressSkill(ECardSkill skill);

  UIGamePlay* gamePlay = nullptr;
  UIManager* ui = nullptr;
  RecordingServices services;
  RecordingLogin* login = nullptr;

 private:
  CardManager* table_ = nullptr;
};

}  // namespace tabletest
