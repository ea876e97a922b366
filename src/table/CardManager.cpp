// CardManager: set-up, layout, piles, pool, the deal, save and restore.

#include "table/CardManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "audiovisual/HintEffect.h"
#include "core/GameDefine.h"
#include "core/ResourcesManager.h"
#include "data/LocalDataManager.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "game/GameManager.h"
#include "table/Card.h"
#include "table/CardBag.h"
#include "table/CardDifficult.h"
#include "table/CardHint.h"
#include "table/CardTablo.h"
#include "table/NoMovesCheck.h"
#include "table/TableServices.h"
#include "table/UIGamePlay.h"
#include "table/UISkillGroup.h"
#include "table/WinnableDeals.h"
#include "ui/PopUpBox.h"
#include "ui/TutorialManager.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIStyle.h"

using piles::IsColumn;
using piles::kColumns;
using piles::kTops;

namespace {

// The 24 stock cards and the 28 column cards (1 + 2 + ... + 7) add up to this size, so
// MakeDealLayout fills its array exactly.
constexpr int kDeckSize = 52;
constexpr int kStockSize = 24;

// The pile of each deal index: 24 stock cards, then one to seven per column.
constexpr std::array<EField, kDeckSize> MakeDealLayout() {
  // Index 24 falls to Field_1, 25 and 26 to Field_2, and so on up to 45 through 51 for Field_7.
  // CardDifficult uses these same ranges as literal numbers, so the two have to change together.
  std::array<EField, kDeckSize> fields{};
  int i = 0;
  for (; i < kStockSize; ++i) fields[static_cast<size_t>(i)] = EField::Bag;
  for (int column = 0; column < 7; ++column)
    for (int k = 0; k <= column; ++k) fields[static_cast<size_t>(i++)] = kColumns[static_cast<size_t>(column)];
  return fields;
}
constexpr std::array<EField, kDeckSize> kDealLayout = MakeDealLayout();

}  // namespace

CardManager::CardManager()
    : engine::Panel("CardManager"),
      difficult(std::make_unique<CardDifficult>()),
      winnable(std::make_unique<WinnableDeals>()) {
  // The table's own services stand in until SetServices hands over others, and passing null there
  // returns to these.
  ownServices_ = std::make_unique<TableServices>();
  services_ = ownServices_.get();
  // Room for the most cards each pile can hold.
  GetCardList(EField::Bag).reserve(kStockSize);
  for (EField top : kTops) GetCardList(top).reserve(13);
  // A column can hold its face-down cards plus a run of 13 from king to ace. Field_1 has none
  // face-down and gets 13; Field_7 has 6 and gets 19.
  int k = 1;
  for (EField column : kColumns) GetCardList(column).reserve(static_cast<size_t>(12 + k++));
  ObjPool.reserve(kDeckSize);
  dealDeck_.reserve(kDeckSize);
  stackable_.reserve(11);
  gathered_.reserve(kDeckSize);
  shuffleCards_.reserve(kDeckSize);
  shuffleOrder_.reserve(kDeckSize);
}

CardManager::~CardManager() = default;

// --- set-up ------------------------------------------------------------------------------

void CardManager::Build(float logicalWidth) {
  // The layout comes first because the board's scale and the anchor positions below are read from
  // it.
  layout_ = TableLayout::For(logicalWidth, engine().interfaceCamera().logicalHeight());

  TabloParent = AddChild<engine::SceneObject>("TabloParent");
  board_ = AddChild<engine::SceneObject>("Board");
  board_->SetLocalScale({layout_.scale, layout_.scale, 1});

  BagDeck = board_->AddChild<CardBag>(this);
  FieldPosObject[static_cast<size_t>(EField::Bag)] = BagDeck;
  BagDeck->SetDepth(20000);  // takes the taps over the stock's own cards
  // Empty places show what they wait for: an ace on a foundation, the turn-over on the stock.
  auto* stockSlot = board_->AddChild<engine::Sprite>("StockSlot", "slot_stock");
  // The loop relies on the pile values from Top_1 to Field_7 being consecutive, with the
  // foundations first. The same values index FieldPosObject.
  for (int f = static_cast<int>(EField::Top_1); f <= static_cast<int>(EField::Field_7); ++f) {
    const bool top = f <= static_cast<int>(EField::Top_4);
    auto* slot = board_->AddChild<engine::Sprite>(std::string(EnumName(static_cast<EField>(f))),
                                                  top ? "slot_foundation" : "card_shadow");
    if (!top) slot->SetColor(engine::Color(0, 0, 0, 0.28f));
    FieldPosObject[static_cast<size_t>(f)] = slot;
  }
  // The cast passes over anchors that are not sprites. The stock's slot picture is not in
  // FieldPosObject, so it gets its size and depth separately below.
  for (engine::SceneObject* anchor : FieldPosObject) {
    if (auto* s = dynamic_cast<engine::Sprite*>(anchor)) {
      s->SetSize(Card::kLayoutSize);
      s->SetDepth(-100);
    }
  }
  stockSlot->SetSize(Card::kLayoutSize);
  stockSlot->SetDepth(-100);
  LayoutAnchors();
  // This has to follow LayoutAnchors, since the slot copies the place the bag has just been given.
  stockSlot->SetLocalPosition(BagDeck->localPosition());

  noMoves = AddChild<NoMovesCheck>(this);
  hint = AddChild<CardHint>(this);
  hint->hintFX = board_->AddChild<HintEffect>();
  hint->hintFX->img->SetDepth(900);  // over the cards at rest, under one that is picked up
  hint->hintFX->SetActive(false);

  // The table's origin is the middle of the screen, so the lower edge is at minus half the height.
  const float bottom = -engine().interfaceCamera().logicalHeight() / 2;
  // The buttons lie above every card.
  constexpr int kButtonDepth = 30000;
  BtnAutoComplete = BuildLabelButton(this, "BtnAutoComplete", uistyle::kButtonYes, {240, 76}, engine::Color::White());
  BtnAutoComplete->SetLocalPosition({0, bottom + TableLayout::kBottomReserve + 44, 0});
  BtnAutoComplete->SetDepth(kButtonDepth);
  BtnAutoComplete->label->FindInChildren<engine::Label>()->SetDepth(kButtonDepth + 1);
  BtnAutoComplete->label->SetLocalize("AutoComplete");
  BtnAutoComplete->Init([this] { AutoComplete(); });
  BtnAutoComplete->SetActive(false);

  skillGroup = UISkillGroup::Build(this, bottom + TableLayout::kBottomReserve / 2, kButtonDepth);
}

void CardManager::LayoutAnchors() {
  for (int f = 0; f < kFieldCount; ++f) {
    const engine::Vec2 a = layout_.anchors[static_cast<size_t>(f)];
    FieldPosObject[static_cast<size_t>(f)]->SetLocalPosition({a.x, a.y, 0});
  }
}

void CardManager::Init() {
  services().GamePlay();  // remembered for the quit save (see TableServices::GamePlay)
  // Scale and waste anchor have to be settled before LoadPlayData, because restoring a hand places
  // cards by the column gap and the waste anchor.
  CardSizeToGlobalScale();
  BagDeck->CalculateOpenPos();
  LoadPlayData();
  LoadTablo();
  skillGroup->Init();
  // The first hand of the session is proved while the player looks at the island.
  PrepareWinnableDeal();
}

void CardManager::PrepareWinnableDeal() {
  PlayerData& p = player();
  // The draw count passed here is worked out as in ProcessNewGame, which later asks NextDeck for a
  // deal with the same value.
  if (p.WinnableOnly()) winnable->Prepare(*this, p.ThreeCard() ? 3 : 1);
}

void CardManager::Reload() {
  LoadPlayData();
  LoadTablo();
  skillGroup->Init();
}

// Converts card size and column gap to world units. The gap is negative in y because columns grow
// downwards, and it has to be worked out again if the board's scale changes.
void CardManager::CardSizeToGlobalScale() {
  const engine::Vec3 s = board_->lossyScale();
  CardGrobalSize = {CardSize.x * s.x, CardSize.y * s.y};
  CardDeckGap = {0, -GameDefine::DeckCardGap * s.x, 0};
}

// Before Build there is no board, and a scale of 1 is returned.
float CardManager::GetLocalScale() const {
  return board_ ? board_->lossyScale().x : 1;
}

void CardManager::LoadTablo() {
  // The old background is removed before the new one is looked up, and the pointer is cleared so
  // that GetTabloColor cannot read a destroyed object.
  if (tabloObj) {
    tabloObj->Destroy();
    tabloObj = nullptr;
  }
  const Template<CardTablo> found = ResourcesManager::instance().GetCardTabloPrefab<CardTablo>(player().CardTablo());
  tabloObj = found.Instantiate(TabloParent);
  if (tabloObj && tabloObj->img) {
    const engine::InterfaceCamera& cam = engine().interfaceCamera();
    tabloObj->img->SetSize({cam.logicalWidth(), cam.logicalHeight()});
  }
}

engine::Color CardManager::GetTabloColor() const {
  return tabloObj ? tabloObj->BgColor : engine::Color::White();
}

void CardManager::SetActive(bool _active) {
  if (_active) {
    engine::SceneObject::SetActive(true);
    hint->StartHint();
  } else {
    hint->StopHint();
    engine::SceneObject::SetActive(false);
  }
}

void CardManager::SetServices(TableServices* services) {
  services_ = services ? services : ownServices_.get();
}

PlayerData& CardManager::player() const {
  // Kept once found: the quit save runs after the singletons have let go of
  // their instances, and the game manager's data lives as long as the table.
  if (!player_) player_ = &GameManager::instance().playerData;
  return *player_;
}

// Covers a running deal or skill as well as the routine that ends a hand, which have separate
// handles.
bool CardManager::IsRoutineRunning() const {
  const engine::RoutineScheduler& r = engine::Engine::Get().routines();
  return r.IsRunning(tableRoutine_) || r.IsRunning(completeRoutine_);
}

void CardManager::StartTableRoutine(engine::Routine routine, const char* name) {
  tableRoutine_ = StartRoutine(std::move(routine), name);
}

// --- the play screen's interface ------------------------------------------------------------------

void CardManager::Play() {
  // Three cases in order: no active card means a new deal, a finished hand goes to its ending, and
  // anything else is a hand to resume. The order matters because an empty table must be dealt
  // before the other checks look at it.
  if (NeedNewDeck()) {
    NewGame();
  } else if (IsComplete()) {
    CheckGameComplete();
  } else {
    CheckAutoComplete();
    EndCardDrag();
    // The tutorial's first hand came back from the store before its skill scene had run.
    if (player().TutorialStep() == 2) StartTableRoutine(ProcessTutorialSkill(), "ProcessTutorialSkill");
  }
}

// Step 2 is set by ProcessNewGame when it deals the tutorial deck. That routine awaits this one
// after every new deal, so the conditions are tested here and an ordinary hand passes straight
// through.
engine::Routine CardManager::ProcessTutorialSkill() {
  TutorialManager* tutorial = GameManager::instance().TutorialMgr;
  if (player().TutorialStep() == 2 && tutorial && tutorial->activeInHierarchy())
    co_await tutorial->StartRoutine(tutorial->ProcessTutorial_Skill(), "ProcessTutorial_Skill");
}

void CardManager::NoteProgress() {
  ++handChanges_;
  LocalDataManager::instance().NoteHandProgress();
}

void CardManager::RequestSave() {
  LocalDataManager::instance().RequestSave();
}

void CardManager::ClearHistory() {
  player().ClearHistory();
}

// An empty pool also counts as needing a deck, since none_of is true for an empty range.
bool CardManager::NeedNewDeck() const {
  return std::none_of(ObjPool.begin(), ObjPool.end(), [](const Card* c) { return c->Active(); });
}

void CardManager::NewGame() {
  StopTableRoutines();
  StartTableRoutine(ProcessNewGame(), "ProcessNewGame");
}

void CardManager::ReGame() {
  StopTableRoutines();
  StartTableRoutine(ProcessReGame(), "ProcessReGame");
}

void CardManager::ClearAllObject() {
  // A deal, skill or end of hand still running must not work on the next hand.
  StopTableRoutines();
  ClearPiles();
}

// A stopped deal does not reach its own reset of dealing_, so the flag is lowered here. Left up,
// it would make SavePlayData store the dealt hand instead of the piles.
void CardManager::StopTableRoutines() {
  StopRoutine(tableRoutine_);
  StopRoutine(completeRoutine_);
  tableRoutine_ = {};
  completeRoutine_ = {};
  dealing_ = false;
}

// Running routines are left alone here because ProcessNewDeck calls this from inside the table
// routine. Use ClearAllObject when they have to end too.
void CardManager::ClearPiles() {
  for (auto& pile : piles_) pile.clear();
  for (Card* c : ObjPool) c->Clear();
  // The bag's lists hold pointers to the same cards as the piles, so they must be emptied
  // together, before the pool hands those cards out again.
  if (BagDeck) {
    BagDeck->open.clear();
    BagDeck->remain.clear();
    BagDeck->dragCard = nullptr;
  }
  if (hint) hint->HintEffectInactive();
  ++handSerial_;  // a question asked about the old hand no longer applies
  handChanges_ = 0;
}

void CardManager::ClearPlayData() {
  player().GetPlayCardData().Clear();
  ClearHistory();
  finishedUnpaid_ = false;
}

// --- pool and piles ---------------------------------------------------------------------------------

Card* CardManager::GetObject() {
  // An inactive card is reused first, and a new one is made only when none is free. The result is
  // null if the prefab cannot be instantiated, in which case CreateCard adds nothing to the pile.
  for (Card* c : ObjPool)
    if (!c->Active()) return c;
  Card* created = ResourcesManager::instance().GetCardPrefab<Card>().Instantiate(board_);
  if (!created) return nullptr;
  created->SetManager(this);
  AddObject(created);
  return created;
}

void CardManager::AddObject(Card* _obj) {
  _obj->SetPoolParent(board_);
  ObjPool.push_back(_obj);
}

void CardManager::CreateCard(EField _eField, const std::vector<CardData>& _datas, bool _bMove) {
  for (const CardData& d : _datas) CreateCard(_eField, d, _bMove);
}

void CardManager::CreateCard(EField _eField, const CardData& _data, bool _bMove) {
  Card* card = GetObject();
  if (!card) return;
  std::vector<Card*>& pile = GetCardList(_eField);
  card->Init(_data, BagDeck->position());
  // The order is the pile's size before the card is added, so the first card gets 0 and each
  // card's order equals its index. The starting point set above is the stock, from where a dealt
  // card can travel to its column.
  card->InitDeckBaseData(_eField, static_cast<int>(pile.size()), _bMove);
  pile.push_back(card);
}

std::vector<Card*>& CardManager::GetCardList(EField _eField) {
  // Anything that is not a pile (End) has always meant the stock.
  return piles_[piles::IsPile(_eField) ? piles::Index(_eField) : piles::Index(EField::Bag)];
}

const std::vector<Card*>& CardManager::GetCardList(EField _eField) const {
  return piles_[piles::IsPile(_eField) ? piles::Index(_eField) : piles::Index(EField::Bag)];
}

Card* CardManager::GetFirstCard(EField _eField) const {
  const auto& pile = GetCardList(_eField);
  return pile.empty() ? nullptr : pile.front();
}

Card* CardManager::GetLastCard(EField _eField) const {
  const auto& pile = GetCardList(_eField);
  return pile.empty() ? nullptr : pile.back();
}

// Piles run from bottom to top, so in a column this finds the lowest face-up card, the start of
// the open run. Null means the pile is empty or wholly face down.
Card* CardManager::GetFirstOpenCard(EField _eField) const {
  for (Card* c : GetCardList(_eField))
    if (c->IsOpen()) return c;
  return nullptr;
}

bool CardManager::IsEmptyField(EField _eField) const {
  return GetCardList(_eField).empty();
}

EField CardManager::FindEmptyField() const {
  for (EField f : kColumns)
    if (IsEmptyField(f)) return f;
  return EField::End;
}

engine::SceneObject* CardManager::GetFieldObject(EField _eField) const {
  const auto i = static_cast<size_t>(_eField);
  return i < FieldPosObject.size() ? FieldPosObject[i] : FieldPosObject[0];
}

// Gives the card that one at this order would lie on, or the pile's anchor when there is none.
engine::SceneObject* CardManager::GetFieldObject(EField _eField, int _iOrder) const {
  if (Card* below = GetFieldCard(_eField, _iOrder)) return below;
  return GetFieldObject(_eField);
}

// Order 3 in a column lies on index 2. Order 0, a pile outside the columns or an order past the
// end gives null.
Card* CardManager::GetFieldCard(EField _eField, int _iOrder) const {
  if (!IsColumn(_eField) || _iOrder <= 0) return nullptr;
  const auto& pile = GetCardList(_eField);
  const auto below = static_cast<size_t>(_iOrder - 1);
  return below < pile.size() ? pile[below] : nullptr;
}

engine::Vec3 CardManager::GetFieldWorldPosition(EField _eField, int _iOrder) const {
  const engine::Vec3 anchor = GetFieldObject(_eField)->position();
  if (!GameDefine::StackNeedCardGap(_eField)) return anchor;
  const auto& pile = GetCardList(_eField);
  // Only cards below the given order count, and an order past the end uses the whole pile. With 3
  // face-down and 2 face-up cards below, the card lies 2 + 3 * 0.5 = 3.5 gaps under the anchor.
  int up = 0, down = 0;
  for (int i = 0; i < _iOrder && i < static_cast<int>(pile.size()); ++i)
    (pile[static_cast<size_t>(i)]->IsOpen() ? up : down)++;
  // Face-down cards overlap twice as closely as face-up ones.
  return anchor + CardDeckGap * static_cast<float>(up) + CardDeckGap * (static_cast<float>(down) * 0.5f);
}

void CardManager::RefreshCards() {
  for (Card* c : ObjPool)
    if (c->Active()) c->Refresh();
}

void CardManager::RefreshSkillCount() {
  // Does nothing until Build has made the skill group.
  if (skillGroup) skillGroup->RefreshSkillCount();
}

void CardManager::RefreshSkillCount(ECardSkill) {
  RefreshSkillCount();
}

// --- decks ---------------------------------------------------------------------------------------------

std::vector<CardData> CardManager::NewDeckData() {
  // Cards come out in the order of their ECard values, unshuffled.
  std::vector<CardData> deck;
  deck.reserve(kDeckSize);
  for (int i = 0; i < kDeckSize; ++i) deck.emplace_back(static_cast<ECard>(i));
  return deck;
}

// An index outside the deck gives End, which GetCardList would treat as the stock, so callers keep
// to 0 through 51.
EField CardManager::DealField(int _index) {
  return _index >= 0 && _index < kDeckSize ? kDealLayout[static_cast<size_t>(_index)] : EField::End;
}

using piles::IsColumn;
using piles::kColumns;
using piles::kTops;

namespace {
// Makes count + 1 passes, so a count of 0 still shuffles once. Each pass moves randomly picked
// cards from source to result until source is empty. The caller's deck is emptied, and the
// shuffled cards exist only in the returned vector.
template <typename T>
std::vector<T> ShufflePasses(std::vector<T>& deck, int count) {
  std::vector<T> source = std::move(deck);
  deck.clear();
  std::vector<T> result;
  engine::Random& random = engine::Engine::Get().random();
  for (int pass = 0; pass <= count; ++pass) {
    result.clear();
    result.reserve(source.size());
    while (!source.empty()) {
      const int pick = random.Range(0, static_cast<int>(source.size()));
      result.push_back(source[static_cast<size_t>(pick)]);
      source.erase(source.begin() + pick);
    }
    // Feeds this pass's result to the next one. The last pass must skip the swap, or the function
    // would return the emptied vector.
    if (pass < count) std::swap(source, result);
  }
  return result;
}
}  // namespace

std::vector<CardData> CardManager::Shuffle(std::vector<CardData>& _deck, int _iCount) {
  return ShufflePasses(_deck, _iCount);
}

std::vector<Card*> CardManager::Shuffle(std::vector<Card*>& _deck, int _iCount) {
  return ShufflePasses(_deck, _iCount);
}

std::vector<CardData> CardManager::TutorialDeck() {
  using C = ECard;
  // The order is that of the deal indices. The stock is drawn from its back, so S_Q comes out
  // first. The last card of each column is turned up, which gives S_10, H_9, C_8, D_7, S_6, H_5
  // and C_4 from left to right.
  const std::array<C, kDeckSize> order = {C::C_5,  C::D_6, C::S_5,  C::H_4, C::C_3, C::C_7,  C::D_8, C::H_6, C::S_7,
                                          C::H_8,  C::S_9, C::D_4,  C::S_3, C::C_9, C::H_10, C::C_1, C::H_1, C::S_4,
                                          C::D_5,  C::C_2, C::D_3,  C::C_6, C::H_J, C::S_Q,            // the stock
                                          C::S_10,                                                     // Field_1
                                          C::D_K,  C::H_9,                                             // Field_2
                                          C::H_3,  C::H_Q, C::C_8,                                     // Field_3
                                          C::S_K,  C::S_2, C::C_10, C::D_7,                            // Field_4
                                          C::S_J,  C::H_K, C::D_1,  C::D_9, C::S_6,                    // Field_5
                                          C::D_10, C::D_Q, C::C_K,  C::S_1, C::S_8, C::H_5,            // Field_6
                                          C::D_J,  C::C_J, C::C_Q,  C::H_2, C::D_2, C::H_7,  C::C_4};  // Field_7
  std::vector<CardData> deck;
  deck.reserve(kDeckSize);
  for (ECard c : order) deck.emplace_back(c);

  if (deck.size() != kDeckSize) GameDefine::Log(EDebugType::Error, "Tutorial Card Deck Error (Count)");
  // With 52 entries, a card listed twice leaves another with a count of zero, so looking for zeros
  // finds both kinds of mistake.
  CardCounts counts{};
  CountCards(deck, counts);
  for (int id = 0; id < kDeckSize; ++id)
    if (counts[static_cast<size_t>(id)] == 0)
      GameDefine::Log(EDebugType::Error,
                      fmt::format("Tutorial Card Deck Error ({0})", EnumName(static_cast<ECard>(id))));
  return deck;
}

// --- the deal ----------------------------------------------------------------------------------------------

engine::Routine CardManager::ProcessNewDeck() {
  // Expects dealDeck_ to be filled already and to stay unchanged until the deal is over, because
  // the loop reads it again after every wait and a save during the deal reads it too.
  ClearPiles();
  dealing_ = true;
  for (int i = 0; i < static_cast<int>(dealDeck_.size()) && i < kDeckSize; ++i) {
    CardData& record = dealDeck_[static_cast<size_t>(i)];
    record.Close();
    const EField field = DealField(i);
    // Stock cards are placed at once, without sound or wait; the 28 column cards follow one at a
    // time.
    if (field == EField::Bag) {
      CreateCard(EField::Bag, record, false);
      continue;
    }
    services().PlaySfx(ESound_FX::Suffle_end);
    CreateCard(field, record, true);
    co_await GameDefine::WaitTime005;
  }
  // Top cards are turned up after every column is laid out, with no pause after the last one. The
  // dealing_ flag is still up at the end, and the caller lowers it once the bag has taken over its
  // cards.
  for (size_t k = 0; k < kColumns.size(); ++k) {
    services().PlaySlect();
    if (Card* last = GetLastCard(kColumns[k])) last->Open(true);
    if (k + 1 < kColumns.size()) co_await GameDefine::WaitTime01;
  }
}

engine::Routine CardManager::ProcessNewGame() {
  StartCardDrag();
  cardPoint = 0;
  ShowAutoCompleteButton(false);
  PlayerData& p = player();
  // The tutorial's fixed deck comes before the winnable setting. CheckDifficult is applied to the
  // plain shuffle only; a deck from NextDeck is dealt as it came, since swapping cards would make
  // it a different deal.
  if (p.TutorialStep() == 1) {
    dealDeck_ = TutorialDeck();
    // Moving to step 2 keeps the next new game from dealing the tutorial deck again and lets
    // ProcessTutorialSkill run after this one.
    p.SetTutorialStep(2);
  } else if (p.WinnableOnly()) {
    dealDeck_ = winnable->NextDeck(*this, p.ThreeCard() ? 3 : 1);
  } else {
    std::vector<CardData> fresh = NewDeckData();
    dealDeck_ = Shuffle(fresh, 0);
    difficult->CheckDifficult(dealDeck_);
  }
  // The deal is stored before it is laid out: a save during the deal keeps
  // this hand (and the tutorial's), and a replay deals this deck.
  LocalCardData& hand = p.GetPlayCardData();
  hand.NewDeck(dealDeck_);
  // The draw mode is kept with the hand, and LoadPlayData restores OpenCount from it, so a setting
  // changed later does not alter a hand that is resumed.
  hand.threeCard = p.ThreeCard();
  ClearHistory();
  finishedUnpaid_ = false;
  RequestSave();
  co_await ProcessNewDeck();

  // The bag copies its stock from the finished pile, so this has to wait for the whole deal.
  BagDeck->NewGame();
  dealing_ = false;  // only now does the stock hold the dealt cards
  BagDeck->OpenCount = hand.threeCard ? 3 : 1;
  EndCardDrag();
  co_await ProcessTutorialSkill();
}

// Replays the stored deck from its starting position with score and history cleared. The draw mode
// is taken from the current setting, so a hand first played with one card per draw can be replayed
// with three.
engine::Routine CardManager::ProcessReGame() {
  StartCardDrag();
  cardPoint = 0;
  ShowAutoCompleteButton(false);
  PlayerData& p = player();
  ClearHistory();
  finishedUnpaid_ = false;
  LocalCardData& hand = p.GetPlayCardData();
  if (IsWholeDeck(hand.deck)) {
    // A copy is dealt, so closing the records during the deal leaves the stored deck as it is.
    dealDeck_ = hand.deck;
  } else {
    // A stored deal that does not hold each card once cannot be replayed.
    if (!hand.deck.empty()) GameDefine::Log(EDebugType::Warning, "Stored deal is not a deck; dealing a new one");
    std::vector<CardData> fresh = NewDeckData();
    dealDeck_ = Shuffle(fresh, 0);
  }
  hand.threeCard = p.ThreeCard();
  RequestSave();
  co_await ProcessNewDeck();

  BagDeck->NewGame();
  dealing_ = false;
  BagDeck->OpenCount = hand.threeCard ? 3 : 1;
  EndCardDrag();
}

// --- save and restore ----------------------------------------------------------------------------------------

void CardManager::SavePlayData() {
  // Nothing is written unless the play screen exists and says that saving is possible, and the
  // stored hand then stays as it was.
  UIGamePlay* gamePlay = services().GamePlay();
  if (!gamePlay || !gamePlay->IsSaveAble()) return;
  LocalCardData& hand = player().GetPlayCardData();
  // The lists below are filled by appending, so the old contents must go first or cards would be
  // stored twice.
  hand.Clear();
  if (dealing_) {
    // Half a deal would be a broken hand: store it as the deal will leave it.
    DealtHand(dealDeck_, hand);
    return;
  }
  BagDeck->SaveGame(hand);
  std::array<std::vector<CardData>*, 11> piles = {&hand.top_1,   &hand.top_2,   &hand.top_3,   &hand.top_4,
                                                  &hand.field_1, &hand.field_2, &hand.field_3, &hand.field_4,
                                                  &hand.field_5, &hand.field_6, &hand.field_7};
  // The array follows the pile values from Top_1 on, so entry 0 is Top_1, entry 4 is Field_1 and
  // entry 10 is Field_7. LoadPlayData uses the same order.
  for (size_t i = 0; i < piles.size(); ++i)
    for (const Card* c : GetCardList(static_cast<EField>(static_cast<int>(EField::Top_1) + static_cast<int>(i))))
      piles[i]->push_back(c->Data());
  hand.auto_ = IsAutoCompleteShowing();
  hand.point = cardPoint;
}

// Builds the state the deal ends in: records 0 to 23 in the stock, the rest in their columns, and
// just the last card of each column open. It appends, so the hand must be cleared beforehand. The
// column subscript needs Field_1 to Field_7 to be consecutive.
void CardManager::DealtHand(const std::vector<CardData>& _deck, LocalCardData& _hand) {
  std::array<std::vector<CardData>*, 7> columns = {&_hand.field_1, &_hand.field_2, &_hand.field_3, &_hand.field_4,
                                                   &_hand.field_5, &_hand.field_6, &_hand.field_7};
  for (int i = 0; i < static_cast<int>(_deck.size()) && i < kDeckSize; ++i) {
    CardData record = _deck[static_cast<size_t>(i)];
    record.Close();
    const EField field = DealField(i);
    if (field == EField::Bag)
      _hand.remain.push_back(record);
    else
      columns[static_cast<size_t>(field) - static_cast<size_t>(EField::Field_1)]->push_back(record);
  }
  for (std::vector<CardData>* column : columns)
    if (!column->empty()) column->back().Open();
}

void CardManager::FinishHand() {
  // Further calls for the same finished hand do nothing. The flag is lowered again by a new game,
  // a replay, a load or ClearPlayData.
  if (finishedUnpaid_) return;
  finishedWon_ = IsComplete();
  GameManager::instance().PauseSave();
  finishedUnpaid_ = true;
}

// The table is cleared before the stored hand is checked. On false it is left without cards and
// Play deals a new hand.
bool CardManager::LoadPlayData() {
  ClearAllObject();
  finishedUnpaid_ = false;
  LocalCardData& hand = player().GetPlayCardData();
  if (!hand.IsValid()) return false;
  // A negative stored score is raised to 0.
  cardPoint = std::max<int64_t>(0, hand.point);

  CreateCard(EField::Bag, hand.remain, false);
  // The waste is added in reverse so that the pile gets back its deal order. If cards a, b and c
  // were drawn in that order, the pile ends with c, b, a, and after a turn-over a is again drawn
  // first.
  for (auto it = hand.open.rbegin(); it != hand.open.rend(); ++it) CreateCard(EField::Bag, *it, false);
  const std::array<const std::vector<CardData>*, 11> piles = {
      &hand.top_1,   &hand.top_2,   &hand.top_3,   &hand.top_4,   &hand.field_1, &hand.field_2,
      &hand.field_3, &hand.field_4, &hand.field_5, &hand.field_6, &hand.field_7};
  for (size_t i = 0; i < piles.size(); ++i)
    CreateCard(static_cast<EField>(static_cast<int>(EField::Top_1) + static_cast<int>(i)), *piles[i], false);

  // Stock and waste now share one pile, and the stock's size is the border at which LoadGame
  // splits them again. It must run after the cards exist, since it opens, closes and places them.
  BagDeck->LoadGame(static_cast<int>(hand.remain.size()));
  BagDeck->OpenCount = hand.threeCard ? 3 : 1;
  ShowAutoCompleteButton(hand.auto_);
  return true;
}
