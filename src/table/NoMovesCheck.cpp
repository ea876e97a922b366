/*
 * Each frame Update first takes a finished answer from the background task, then asks about the
 * hand if its state has changed since the last question. Ask copies the piles into a solver
 * position, filters out hands the solver should not get, and starts the task with that copy. The
 * hand's state number travels with the question and back, which is how a late answer is told from
 * a current one.
 */
#include "table/NoMovesCheck.h"

#include <fmt/format.h>

#include "core/GameDefine.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "table/Card.h"
#include "table/CardBag.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {

constexpr int kTutorialDone = 6;

template <typename Cards>
std::vector<solver::CardId> Ids(const Cards& cards) {
  std::vector<solver::CardId> ids;
  ids.reserve(cards.size());
  // The values are cast straight across, so ECard and solver::CardId have to number the cards
  // alike.
  for (const Card* c : cards) ids.push_back(static_cast<solver::CardId>(c->GetCardNum()));
  return ids;
}

// Every column's face-up cards run down in alternating colours. The bottom
// deal can take a card out of the middle of a run; the solver is not asked
// about such a hand (its columns could outgrow the room it keeps for one).
bool RunsInOrder(const solver::Position& p) {
  for (size_t i = 0; i < p.columns.size(); ++i) {
    const std::vector<solver::CardId>& column = p.columns[i];
    // Starts at the second face-up card, since each is compared with the one it lies on: with 2
    // face down of 5, the pairs are 2-3 and 3-4. A black 6 on a red 7 passes.
    for (size_t k = static_cast<size_t>(p.faceDown[i]) + 1; k < column.size(); ++k) {
      const solver::CardId below = column[k - 1], above = column[k];
      if (solver::Rank(above) + 1 != solver::Rank(below) || solver::IsRed(above) == solver::IsRed(below)) return false;
    }
  }
  return true;
}

}  // namespace

NoMovesCheck::~NoMovesCheck() {
  task_.Shutdown();
}

solver::Position NoMovesCheck::TablePosition(const CardManager& table) {
  solver::Position p;
  p.draw = table.BagDeck && table.BagDeck->OpenCount == 3 ? 3 : 1;
  for (int i = 0; i < 7; ++i) {
    const auto& column = table.GetCardList(static_cast<EField>(static_cast<int>(EField::Field_1) + i));
    p.columns[static_cast<size_t>(i)] = Ids(column);
    // Counts up to the first open card: two closed and two open give 2.
    int down = 0;
    while (down < static_cast<int>(column.size()) && !column[static_cast<size_t>(down)]->IsOpen()) ++down;
    p.faceDown[static_cast<size_t>(i)] = down;
  }
  for (int i = 0; i < 4; ++i)
    p.foundations[static_cast<size_t>(i)] =
        Ids(table.GetCardList(static_cast<EField>(static_cast<int>(EField::Top_1) + i)));
  if (table.BagDeck) {
    p.stock = Ids(table.BagDeck->remain);
    p.waste = Ids(table.BagDeck->open);
  }
  return p;
}

bool NoMovesCheck::AtRest() const {
  const CardManager& t = *table_;
  UIGamePlay* play = UIManager::IsValid() ? UIManager::instance().GamePlay : nullptr;
  if (play && (play->step != EGameStep::Play || play->isChangeStep)) return false;
  // The tutorial leads the player through its own hands.
  if (t.player().TutorialStep() < kTutorialDone) return false;
  // HandChanges above 0 leaves out a fresh deal that nobody has touched.
  return t.HandChanges() > 0 && !t.IsCardDrag() && !t.IsRoutineRunning() && !t.IsComplete() &&
         !t.IsAutoCompleteShowing() && !t.NeedNewDeck();
}

void NoMovesCheck::Update() {
  if (std::optional<Answer> answer = task_.TakeResult()) {
    // Only about the hand still on the table, and still at rest.
    if (answer->outcome == solver::Outcome::Lost && answer->state == table_->HandState() && AtRest() &&
        shown_ != answer->state) {
      // Remembered so that the notice does not come back for the same state.
      shown_ = answer->state;
      Show();
    }
  }
  if (!AtRest()) return;
  const uint64_t state = table_->HandState();
  if (state != asked_) Ask(state);
}

void NoMovesCheck::Ask(uint64_t state) {
  // Noted before the checks, so a hand that is turned away is not tried again every frame.
  asked_ = state;
  solver::Position position = TablePosition(*table_);
  if (std::string fault = solver::CheckPosition(position); !fault.empty()) {
    GameDefine::Log(EDebugType::Warning, "No-moves check: the hand cannot be decided: " + fault);
    return;
  }
  if (!RunsInOrder(position)) return;
  solver::Budget budget;
  budget.seconds = engine::Engine::Get().settings().GetNumber("deals.noMovesSeconds", kSeconds);
  budget.tableBytes = kTableBytes;
  // Everything is captured by value: the table may change while the worker runs.
  task_.Start([position = std::move(position), budget, state](std::stop_token) {
    // No time at all decides nothing.
    if (budget.seconds <= 0) return Answer{state, solver::Outcome::Undecided};
    return Answer{state, solver::Solve(position, budget).outcome};
  });
}

void NoMovesCheck::Show() {
  GameDefine::Log(EDebugType::Normal, "No moves left: the hand can no longer be won");
  if (UIManager::IsValid() && UIManager::instance().PopUpMgr) {
    PopUpManager& popUps = *UIManager::instance().PopUpMgr;
    if (!popUps.IsOpen(EPopUp::NoMoves)) popUps.OpenPopUp(EPopUp::NoMoves);
  }
}
