#pragma once
// NoMovesCheck: after every change of the hand in play, asks the solver on a
// worker thread, within a small budget, whether the hand can still be won
// (the face-down cards are known to it). Only a proved loss of the hand that
// still lies on the table shows the "no moves left" notice; an undecided
// answer shows nothing, and an answer about a hand that has moved on since
// is dropped.

#include <cstdint>

#include "engine/BackgroundTask.h"
#include "engine/SceneObject.h"
#include "solver/Solver.h"

class CardManager;

class NoMovesCheck : public engine::SceneObject {
 public:
  // The solver's time for one question (the setting "deals.noMovesSeconds" overrides it).
  static constexpr double kSeconds = 0.3;
  static constexpr size_t kTableBytes = size_t{16} << 20;

  explicit NoMovesCheck(CardManager* table) : engine::SceneObject("NoMovesCheck"), table_(table) {}
  ~NoMovesCheck() override;

  // The hand on the table as the solver sees it.
  static solver::Position TablePosition(const CardManager& table);

  void Update() override;
  // Blocks until the worker is idle (tests, never the frame).
  void Wait() { task_.Wait(); }
  // The hand state last asked about, and the one whose loss was shown.
  uint64_t asked() const { return asked_; }
  uint64_t shown() const { return shown_; }

 private:
  struct Answer {
    uint64_t state = 0;
    solver::Outcome outcome = solver::Outcome::Undecided;
  };
  // The table is at rest with a hand in play that a move changed.
  bool AtRest() const;
  void Ask(uint64_t state);
  void Show();

  CardManager* table_;
  engine::BackgroundTask<Answer> task_;
  uint64_t asked_ = 0;
  uint64_t shown_ = 0;
};
