#pragma once
// CardManager: the solitaire table. It owns the twelve piles, the pool of card
// objects, the layout that turns a pile and a place into a position, the card
// points of the hand, and the routines that deal, replay, save and restore a
// hand, resolve drops, undo moves, run the skills and finish the hand.
//
// [SECTIONS] (sources)
//   CardManager.cpp            set-up, layout, piles, pool, deal, save and restore
//   CardManagerMoves.cpp       drag state, drops, stacking, card points, hints
//   CardManagerSkills.cpp      history, undo, bottom deal, shuffle
//   CardManagerCompletion.cpp  auto-complete and the end of a won hand

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "core/Piles.h"
#include "data/CardData.h"
#include "data/CardHistory.h"
#include "engine/Routine.h"
#include "engine/Widget.h"
#include "table/TableLayout.h"

class Card;
class CardBag;
class CardDifficult;
class CardHint;
class CardTablo;
class NoMovesCheck;
struct LocalCardData;
class PlayerData;
class TableServices;
class UILabelButton;
class UISkillGroup;
class WinnableDeals;

class CardManager : public engine::Panel {
 public:
  // The setting naming the winning-streak leaderboard.
  static constexpr const char* kContinueWinsBoardSetting = "leaderboards.ContinueWins";
  static constexpr int kFieldCount = static_cast<int>(piles::kCount);  // Bag … Field_7

  CardManager();
  ~CardManager() override;

  // --- set-up -----------------------------------------------------------------------------
  // Builds the table's objects for a screen `logicalWidth` interface units wide.
  void Build(float logicalWidth);
  // Once at start-up: sizes, waste anchor, the saved hand, the background, the skill buttons.
  void Init();
  // After a reload of the player's data.
  void Reload();
  void CardSizeToGlobalScale();
  // The table's horizontal world scale.
  float GetLocalScale() const;
  void LoadTablo();
  engine::Color GetTabloColor() const;
  // Shows the table and starts the hint timer, or stops it and hides the table.
  // (Hides SceneObject::SetActive on purpose: the play screen shows and hides the table.)
  void SetActive(bool _active);
  // Where other parts of the game reach the table's collaborators.
  void SetServices(TableServices* services);
  TableServices& services() { return *services_; }
  PlayerData& player() const;
  const TableLayout& layout() const { return layout_; }

  // --- the play screen's interface --------------------------------------------------------------
  void Play();
  bool NeedNewDeck() const;
  void NewGame();
  void ReGame();
  void CardPointClear() { cardPoint = 0; }
  int64_t GetCardPoint() const { return cardPoint; }
  // Empties the piles, returns every card to the pool and stops the table's routines.
  void ClearAllObject();
  void ClearPlayData();
  // Writes the hand into the player's data (only while the play screen allows it);
  // during a deal, the hand as the deal will leave it.
  void SavePlayData();
  // The hand has ended (won or stopped): stored now as it stands and kept so,
  // unpaid, until ClearPlayData wipes it after its pay-out.
  void FinishHand();
  bool IsFinishedHandUnpaid() const { return finishedUnpaid_; }
  // The finished hand ended won (not stopped).
  bool IsFinishedHandWon() const { return finishedWon_; }
  // Rebuilds the table from the player's saved hand; false (and an empty table) when it is not valid.
  bool LoadPlayData();

  // --- pool and piles -------------------------------------------------------------------------
  Card* GetObject();
  void AddObject(Card* _obj);
  void CreateCard(EField _eField, const std::vector<CardData>& _datas, bool _bMove);
  void CreateCard(EField _eField, const CardData& _data, bool _bMove);
  std::vector<Card*>& GetCardList(EField _eField);
  const std::vector<Card*>& GetCardList(EField _eField) const;
  Card* GetFirstCard(EField _eField) const;
  Card* GetLastCard(EField _eField) const;
  Card* GetFirstOpenCard(EField _eField) const;
  bool IsEmptyField(EField _eField) const;
  EField FindEmptyField() const;
  // The pile's anchor.
  engine::SceneObject* GetFieldObject(EField _eField) const;
  // The anchor, or the card a new card at place `_iOrder` of a column lies on.
  engine::SceneObject* GetFieldObject(EField _eField, int _iOrder) const;
  // The card a new card at place `_iOrder` of a column lies on; none elsewhere.
  Card* GetFieldCard(EField _eField, int _iOrder) const;
  engine::Vec3 GetFieldWorldPosition(EField _eField, int _iOrder) const;
  void RefreshCards();
  void RefreshSkillCount();
  void RefreshSkillCount(ECardSkill _skill);
  // The 52 records of a new deck, identities 0 … 51 in order, face down.
  static std::vector<CardData> NewDeckData();
  // `_iCount` + 1 passes of drawing at random; `_deck` is left empty.
  std::vector<CardData> Shuffle(std::vector<CardData>& _deck, int _iCount);
  std::vector<Card*> Shuffle(std::vector<Card*>& _deck, int _iCount);
  // The fixed deck of the first hand of the tutorial (checked, logged when wrong).
  std::vector<CardData> TutorialDeck();
  // Which pile deck index `_index` (0 … 51) is dealt to.
  static EField DealField(int _index);
  // With winnable deals asked for: starts proving the next hand for the current draw mode.
  void PrepareWinnableDeal();
  // Identifies the hand on the table as it stands: another hand, or a move, undo or skill, changes it.
  uint64_t HandState() const { return (uint64_t{handSerial_} << 32) | handChanges_; }
  // Changes of the hand since it was laid on the table.
  uint32_t HandChanges() const { return handChanges_; }

  // --- drag state, drops and points (CardManagerMoves.cpp) --------------------------------------
  void StartCardDrag();
  void EndCardDrag();
  bool IsCardDrag() const { return drag; }
  // A card let go of: it goes where it was dropped (after a tap, to its first legal place), the
  // move is paid, and the hand may end or offer auto-complete. False when it found no place.
  bool ReleaseCard(Card* _card, bool _click);
  bool CheckDrop(Card* _card, bool _auto);
  bool DropField(EField _dropField, Card* _card, bool _auto);
  bool DropCard(Card* _card, bool _auto);
  // The last cards, foundations first, that `_stackCard` may be put on.
  const std::vector<Card*>& GetStackableCardList(const Card* _stackCard, bool _onlyTop);
  Card* FindStackableCard(EField _eField, const Card* _Card) const;
  bool IsInFieldCollider(EField _eField, const Card* _card, bool _force) const;
  bool IsInCollider(const engine::SceneObject* _collider, const Card* _card, bool _force) const;
  bool IsInCollider(engine::Vec3 _vCollider, engine::Vec3 _vObject, bool _force) const;
  bool Stack(EField _eField, Card* _card);
  bool Stack(Card* _last, Card* _stack);
  static void GetheringChildCards(std::vector<Card*>& _list, Card* _card);
  void AddHistory(EField _from, int _fromIndex, EField _to, int _toIndex, bool _fromParentOpen);
  void AddHistory(const CardHistory& _history);
  void AddCardPoint(ECardPoint _point, bool _effect);
  void DelCardPoint(ECardPoint _point);
  // The points and the turn-over after a released card found its place (`_from` its old pile).
  void RewardDrop(EField _from, Card* _card);
  // Chooses the card to hint at.
  void CheckHint();

  // --- history and skills (CardManagerSkills.cpp) -------------------------------------------------
  bool UseSkill(ECardSkill _skill);
  bool Skill_Revert();
  bool Skill_BottomDeal();
  bool Skill_Shuffle();
  // Undoes a move; a record that does not fit the piles is logged and ignored.
  void RevertStack(const CardHistory& _history);
  bool CanShuffle() const;
  bool CanBottmDeal() const;
  EField FindSmallerTopField() const;
  ECard FindBottomDealCard(EField _eField) const;
  Card* PickBottomDealCardInField(EField _eField, ECard _eCard);
  bool IsInTopList(ECard _eCard) const;
  bool IsInField(EField _eField, ECard _eCard) const;
  void AddCloseCard(std::vector<Card*>& _returnlist, EField _field) const;
  void ChangeCloseCard(std::vector<Card*>& _returnlist, EField _field);

  // --- auto-complete and completion (CardManagerCompletion.cpp) ---------------------------------------
  bool IsFieldCardAllOpen() const;
  bool CheckAutoComplete();
  void RequestAutoComplete();
  void AutoComplete();
  Card* GetAutoCompleteCard();
  bool IsComplete() const;
  bool CheckGameComplete();
  void RemoveCardsForComplete(EField _eField);
  bool IsAutoCompleteShowing() const;
  void ShowAutoCompleteButton(bool _show);
  // Every tableau card face up, and one card drawn at a time or at most one card left in the stock.
  bool CanAutoComplete() const;

  // --- fields ---------------------------------------------------------------------------------------
  CardBag* BagDeck = nullptr;
  UILabelButton* BtnAutoComplete = nullptr;
  std::array<engine::SceneObject*, kFieldCount> FieldPosObject{};
  engine::Vec2 CardSize{60, 88};
  engine::Vec2 CardGrobalSize{60, 88};
  engine::Vec3 CardDeckGap{0, -30, 0};
  engine::SceneObject* TabloParent = nullptr;
  CardTablo* tabloObj = nullptr;
  UISkillGroup* skillGroup = nullptr;
  CardHint* hint = nullptr;
  std::unique_ptr<CardDifficult> difficult;
  std::unique_ptr<WinnableDeals> winnable;  // the next proved-winnable hand
  NoMovesCheck* noMoves = nullptr;          // the "no moves left" watch
  int64_t cardPoint = 0;
  bool drag = false;
  std::vector<Card*> ObjPool;

  // The object the cards and anchors live under (its scale is the table's world scale).
  engine::SceneObject* board() const { return board_; }
  // A table routine (deal, skill, auto-complete, completion) is running.
  bool IsRoutineRunning() const;

 private:
  engine::Routine ProcessNewGame();
  engine::Routine ProcessReGame();
  engine::Routine ProcessNewDeck();
  engine::Routine ProcessBottmDeal();
  engine::Routine ProcessSkillShuffle();
  engine::Routine ProcessAutoComplete();
  engine::Routine ProcessCheckGameComplete();
  void StartTableRoutine(engine::Routine routine, const char* name);
  void StopTableRoutines();
  // Empties the piles and returns every card to the pool.
  void ClearPiles();
  // Puts a card taken by the bottom deal or auto-complete on a foundation and flies it there.
  void PutOnFoundation(EField _target, Card* _card);
  // The same without the flight.
  void PlaceOnFoundation(EField _target, Card* _card);
  void LayoutAnchors();
  // The piles of a freshly dealt `_deck`, written into `_hand` (the last card of each column face up).
  static void DealtHand(const std::vector<CardData>& _deck, LocalCardData& _hand);
  // After the undo of `_record`: takes back what the floor of 0 points kept the move from taking.
  void GiveBackOnlyWhatWasTaken(const CardHistory& _record);
  void RedrawPoints();
  void RewardMove(EField _from, Card* _card);
  // Empties the move history (and what the table knows about its records).
  void ClearHistory();
  // The hand changed: the store takes it within a few changes or seconds.
  void NoteProgress();
  static void RequestSave();
  // Starts the tutorial's skill scene when the hand on the table is the tutorial's first.
  engine::Routine ProcessTutorialSkill();
  bool FitsPiles(const CardHistory& _history) const;

  // The twelve piles, indexed by EField (GetCardList); each card's own Field() names its pile.
  std::array<std::vector<Card*>, piles::kCount> piles_;
  mutable PlayerData* player_ = nullptr;
  TableServices* services_ = nullptr;
  std::unique_ptr<TableServices> ownServices_;
  TableLayout layout_;
  engine::SceneObject* board_ = nullptr;
  std::vector<CardData> dealDeck_;  // the deck the running deal lays out
  bool dealing_ = false;            // a deal is laying out dealDeck_
  bool finishedUnpaid_ = false;     // see FinishHand
  bool finishedWon_ = false;        // the finished hand lies complete on the foundations
  uint32_t handSerial_ = 0;         // changes whenever another hand is laid on the table
  uint32_t handChanges_ = 0;        // moves, undos and skills on the hand since it was laid
  int64_t notTaken_ = 0;          // points a loss could not take, while a move is rewarded
  std::vector<Card*> stackable_;  // GetStackableCardList's answer
  std::vector<Card*> gathered_;   // the cards a move carries
  std::vector<Card*> shuffleCards_, shuffleOrder_;
  engine::RoutineHandle tableRoutine_;
  engine::RoutineHandle completeRoutine_;
};
