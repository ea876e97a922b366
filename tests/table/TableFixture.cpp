/*
 * Builds a complete table in a headless engine and plays it as a finger would, with touches at
 * interface points and frames stepped in between. SetUp registers the templates first, then puts
 * the player's data, the interface, the table and the play screen together. Restore fills a partly
 * described hand up to a full deck and has the table load it as a saved game. The tap and drag
 * helpers end in Settle, so the table is at rest when they return; Press, MoveTo, Release and
 * PressSkill advance frames without waiting for that, which lets a test look at a move under way.
 */
#include "table/TableFixture.h"

#include <algorithm>
#include <array>

#include "audiovisual/PlaySound.h"
#include "engine/Input.h"
#include "table/CardTablo.h"
#include "table/UISkillGroup.h"
#include "ui/UIManager.h"

namespace tabletest {

int RecordingServices::Count(ESound_FX sound) const {
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
}

int RecordingServices::Count(EFx fx) const {
  return static_cast<int>(std::count_if(effects.begin(), effects.end(), [fx](const Fx& f) { return f.fx == fx; }));
}

::testing::AssertionResult Near(engine::Vec3 a, engine::Vec3 b) {
  if (engine::Vec3::Distance(a, b) < 1e-3f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

CardData Up(ECard c) {
  CardData d(c);
  d.Open();
  return d;
}

CardData Down(ECard c) {
  return CardData(c);
}

// Both ends are included: H_1 to H_7 gives seven cards, and a `to` below `from` gives none. The
// loop knows no suits, so a run past a king would go on into the next suit.
std::vector<CardData> Cards(ECard from, ECard to, bool open) {
  std::vector<CardData> run;
  for (int v = static_cast<int>(from); v <= static_cast<int>(to); ++v)
    run.push_back(open ? Up(ECard(v)) : Down(ECard(v)));
  return run;
}

void TableFixture::SetUp() {
  EngineFixture::SetUp();
  engine().SetScreenSize({720, 1280});
  RegisterCardTemplate(engine().templates());
  RegisterTabloTemplates(engine().templates());
  RegisterSoundTemplates(engine().templates());  // the buttons sound through the sound manager

  GameManager& game = GameManager::instance();
  auto recording = std::make_unique<RecordingLogin>();
  // Taken before the move, which empties `recording`. The game manager owns the object; `login`
  // just points at it.
  login = recording.get();
  game.LoginSystem = std::move(recording);
  player().InitCurrency();
  // At step 2 the skill buttons show "?" in place of a count, so tests start past it.
  player().SetTutorialStep(3);

  RegisterUITemplates(engine().templates());
  ui = BuildInterfaceRoot(engine());

  table_ = engine().uiRoot().AddChild<CardManager>();
  // Set before Build and Init, so that requests those two make go to the recorder and not to the
  // game's own services.
  table_->SetServices(&services);
  table_->Build(engine().interfaceCamera().logicalWidth());
  game.CardMgr = table_;
  // The play screen as the game builds it, over this table, in its Play step.
  gamePlay = UIGamePlay::Build<StandInPlayScreen>(engine(), table_);
  gamePlay->step = EGameStep::Play;
  services.gamePlay = gamePlay;
  ui->GamePlay = gamePlay;  // where the game manager hands a finished hand
  table_->Init();
  table_->SetActive(true);
}

void TableFixture::TearDown() {
  EngineFixture::TearDown();
}

void TableFixture::Restore(const Hand& hand) {
  LocalCardData& saved = player().GetPlayCardData();
  saved.Clear();
  // Marks the cards that some pile names; the unmarked ones become the filler. A card named twice
  // is marked once but stays in both piles, which makes 53 cards and not a whole deck.
  std::array<bool, 52> named{};
  auto note = [&named](const std::vector<CardData>& pile) {
    for (const CardData& d : pile) named[static_cast<size_t>(d.GetNum())] = true;
  };
  note(hand.remain);
  note(hand.open);
  for (const auto& t : hand.top) note(t);
  for (const auto& f : hand.field) note(f);
  std::array<std::vector<CardData>*, 4> tops = {&saved.top_1, &saved.top_2, &saved.top_3, &saved.top_4};
  std::array<std::vector<CardData>*, 7> fields = {&saved.field_1, &saved.field_2, &saved.field_3, &saved.field_4,
                                                  &saved.field_5, &saved.field_6, &saved.field_7};
  // A `rest` that is not a column means the stock, foundations included. Field_7, for example,
  // picks index 6 of `fields`.
  const bool restInColumn = hand.rest >= EField::Field_1 && hand.rest <= EField::Field_7;
  std::vector<CardData>& rest =
      restInColumn ? *fields[static_cast<size_t>(hand.rest) - static_cast<size_t>(EField::Field_1)] : saved.remain;
  for (int i = 0; i < 52; ++i)
    if (!named[static_cast<size_t>(i)]) rest.push_back(restInColumn ? Up(ECard(i)) : Down(ECard(i)));
  // Appended behind the filler, so the named cards are on top of the stock and the last one listed
  // is drawn first. The columns below work the same way: filler at the bottom, named cards over
  // it.
  saved.remain.insert(saved.remain.end(), hand.remain.begin(), hand.remain.end());
  saved.open = hand.open;
  for (size_t i = 0; i < 4; ++i) *tops[i] = hand.top[i];
  for (size_t i = 0; i < 7; ++i) fields[i]->insert(fields[i]->end(), hand.field[i].begin(), hand.field[i].end());
  saved.threeCard = hand.threeCard;
  saved.point = hand.point;
  saved.auto_ = hand.autoButton;
  // ASSERT leaves just this function; the calling test goes on after a failed load.
  ASSERT_TRUE(table().LoadPlayData()) << "the hand under test must be a whole deck";
  // In the drag state the stock gives no card and skills are refused, so it is ended before the
  // test's first touch.
  table().EndCardDrag();
  Settle();
}

void TableFixture::DealNew() {
  table().NewGame();
  Settle();
}

void TableFixture::Replay() {
  table().ReGame();
  Settle();
}

void TableFixture::Settle(double seconds) {
  // The limit runs on the engine's clock. Reaching it raises no failure here; a table that is
  // still busy shows up in the checks that follow.
  const double end = engine().time().realtimeSinceStartup() + seconds;
  auto busy = [this] {
    if (table().IsRoutineRunning()) return true;
    for (const Card* c : table().ObjPool)
      if (c->Active() && c->isMoving()) return true;
    return false;
  };
  // One frame runs before the first look, so that a touch or call made just before can get its
  // movement started. Without it an idle-looking table would end the wait at once.
  Step(1);
  while (busy() && engine().time().realtimeSinceStartup() < end) Step(1);
}

// Inactive cards in the pool are passed over. Returns null when the card is not in play, which
// TapCard and DragCard check before they touch it.
Card* TableFixture::Find(ECard c) const {
  for (Card* card : table_->ObjPool)
    if (card->Active() && card->GetCardNum() == c) return card;
  return nullptr;
}

std::vector<ECard> TableFixture::Pile(EField f) const {
  std::vector<ECard> out;
  for (const Card* c : table_->GetCardList(f)) out.push_back(c->GetCardNum());
  return out;
}

std::vector<bool> TableFixture::Faces(EField f) const {
  std::vector<bool> out;
  for (const Card* c : table_->GetCardList(f)) out.push_back(c->IsOpen());
  return out;
}

// Aims 8 layout units below the top edge, scaled with the table. In a column the next card can
// cover the centre, and a touch there would hit that card instead.
engine::Vec2 TableFixture::VisiblePoint(const Card* card) const {
  const float s = table_->GetLocalScale();
  return card->position().xy() + engine::Vec2{0, (Card::kLayoutSize.y / 2 - 8) * s};
}

engine::Vec2 TableFixture::Centre(const engine::SceneObject* object) const {
  return object->position().xy();
}

void TableFixture::Press(engine::Vec2 ui, int finger) {
  // The point is given in interface units while the input takes screen positions. The frame
  // stepped afterwards lets the engine handle this touch before the next one is pushed.
  engine().input().PushTouch(finger, engine::TouchPhase::Began, engine().interfaceCamera().InterfaceToScreen(ui));
  Step(1);
}

void TableFixture::MoveTo(engine::Vec2 ui, int finger) {
  engine().input().PushTouch(finger, engine::TouchPhase::Moved, engine().interfaceCamera().InterfaceToScreen(ui));
  Step(1);
}

void TableFixture::Release(engine::Vec2 ui, int finger) {
  engine().input().PushTouch(finger, engine::TouchPhase::Ended, engine().interfaceCamera().InterfaceToScreen(ui));
  Step(1);
}

void TableFixture::TapCard(ECard c) {
  Card* card = Find(c);
  ASSERT_NE(card, nullptr) << EnumName(c);
  // Worked out once, so press and release hit the same point even if the card starts to move after
  // the press.
  const engine::Vec2 p = VisiblePoint(card);
  Press(p);
  Release(p);
  Settle();
}

void TableFixture::DragCard(ECard c, engine::Vec2 ui) {
  Card* card = Find(c);
  ASSERT_NE(card, nullptr) << EnumName(c);
  const engine::Vec2 p = VisiblePoint(card);
  Press(p);
  MoveTo(p + engine::Vec2{0, -40});  // beyond the click distance: ends the click only
  MoveTo(ui);
  Release(ui);
  Settle();
}

void TableFixture::TapStock() {
  const engine::Vec2 p = Centre(&bag());
  Press(p);
  Release(p);
  Settle();
}

void TableFixture::PressSkill(ECardSkill skill) {
  for (UISkillButton* b : table().skillGroup->skills) {
    if (b->skill != skill) continue;
    const engine::Vec2 p = Centre(b);
    Press(p);
    Release(p);
    // Returns without settling: the skill may still be running, and a test that needs its result
    // calls Settle itself.
    return;
  }
  FAIL() << "no button for " << EnumName(skill);
}

}  // namespace tabletest
