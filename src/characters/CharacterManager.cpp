/*
 * Decides which rows of the cat table live on the island as figures and which of them carry a free
 * heart. An id moves between two lists, the unused ids in findCatIDList and the saved ids, while
 * the figures are pooled and reused. Init must run first, since it fills the unused list that
 * CreateCats and the random newcomer draw from; StartFreeHeart belongs after that, because its
 * catch-up needs cats to give hearts to. Random choices gather candidates_ and let Draw move some
 * into chosen_, one shared pair of lists. The hearts on cats (heartCats) and the stored heart
 * count are changed together and then saved.
 */
#include "characters/CharacterManager.h"

// [SECTION] sprite tables
// [SECTION] the population
// [SECTION] free hearts

#include <fmt/format.h>

#include <algorithm>

#include "audiovisual/EffectManager.h"
#include "characters/NormalCat.h"
#include "characters/Priest.h"
#include "core/EnumNames.h"
#include "core/GameDefine.h"
#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "game/GameManager.h"
#include "island/MapManager.h"
#include "island/NaviLand.h"
#include "island/NaviNode.h"
#include "island/Potal.h"
#include "table/UIGamePlay.h"
#include "ui/UICurrencyTopMenu.h"
#include "ui/UIManager.h"

// =====================================================================================================
// [SECTION] sprite tables
// =====================================================================================================

namespace {
// Walk has no block of its own: its value 8 would lie past the last block, 7, so it borrows block
// 5, the held pose's.
int BlockOf(EAnimation _anim) {
  return _anim == EAnimation::Walk ? static_cast<int>(EAnimation::Raise) : static_cast<int>(_anim);
}

// Where the head sits in each pose, as a fraction of the figure's box (x from the left, y up);
// the cat drawings (art/cats) put it at the same places.
struct Head {
  float x, y;
  // False leaves the pose without a face offset, and GetFaceOffset then answers null.
  bool shown;
};
constexpr Head kHeads[CharacterManager::kPoseCount] = {
    {0.30f, 0.60f, true},   // Normal: standing
    {0.50f, 0.66f, false},  // Back: seen from behind
    {0.28f, 0.42f, true},   // Laydown: on the belly
    {0.30f, 0.30f, true},   // Liedown: curled asleep
    {0.24f, 0.34f, true},   // Play: on the back, paws up
    {0.50f, 0.70f, true},   // Raise: held
    {0.50f, 0.64f, true},   // Rest: sitting
    {0.40f, 0.52f, true},   // Swim
    {0.50f, 0.70f, true},   // Walk: drawn with the held pose's body
};
}  // namespace

CharacterManager::CharacterManager() : engine::SceneObject("CharacterManager") {
  // Short names (within the string's own buffer) so a pose change allocates nothing.
  static constexpr const char* kParts[] = {"Body", "Line", "P00", "P01", "P02", "P03",
                                           "P04",  "P05",  "P06", "P07", "P08", "P09"};
  for (int face = 0; face < static_cast<int>(ECatFace::End); ++face)
    FaceSprites.push_back(fmt::format("cat_face_{}", face + 1));
  // The block is the outer loop and the part the inner one, which is the layout GetBodySprite
  // computes. Its factor 12 is the length of kParts, so a part added here must change that factor
  // too.
  for (int block = 0; block < kBodyBlocks; ++block)
    for (const char* part : kParts) BodySprites.push_back(fmt::format("cat_{}_{}", block, part));
  for (int c = 0; c < 3; ++c)
    for (int block = 0; block < kBodyBlocks; ++block)
      FaceCostumeSprites.push_back(fmt::format("cat_fc{}_{}", c, block));
  for (int c = 0; c < 7; ++c)
    for (int block = 0; block < kBodyBlocks; ++block)
      HeadCostumeSprites.push_back(fmt::format("cat_hc{}_{}", c, block));
  // The face and shadow follow the head and body of each pose; the figure's box stands on its lower 15 %.
  for (int pose = 0; pose < kPoseCount; ++pose) {
    const Head& h = kHeads[pose];
    if (h.shown) {
      PoseOffset face;
      // Turns box fractions into an offset from the figure's centre; 0.42 is the figure's size,
      // the same as Cat::kFigureSize. Normal's head at (0.30, 0.60) becomes (-0.084, 0.042), left
      // of the centre and a little above it.
      face.position = {(h.x - 0.5f) * 0.42f, (h.y - 0.5f) * 0.42f, 0};
      FaceOffset[static_cast<size_t>(pose)] = face;
    }
    const auto anim = static_cast<EAnimation>(pose);
    // A held or swimming cat gets no entry, so GetShadowOffset answers null for these two poses.
    if (anim != EAnimation::Raise && anim != EAnimation::Swim) {
      PoseOffset under;
      const bool lying = anim == EAnimation::Laydown || anim == EAnimation::Liedown || anim == EAnimation::Play;
      under.scale = {lying ? 1.25f : 1.f, 1, 1};
      ShadowOffset[static_cast<size_t>(pose)] = under;
    }
  }
}

void CharacterManager::Awake() {
  world = engine().worldRoot().AddChild<engine::SceneObject>("Cats");
  // Idle life is scenery: breathing and strolling cats are drawn at the ambient rate while
  // nobody touches the game; a cat under the finger is drawn every frame as any touch is.
  world->SetAmbient(true);
  priest = world->AddChild<Priest>();
}

void CharacterManager::OnDestroy() {
  // The "Cats" object hangs under the world root and not under this manager, so it has to be
  // destroyed explicitly. The priest is its child, which is why that pointer is dropped as well.
  if (world) world->Destroy();
  world = nullptr;
  priest = nullptr;
}

const std::string& CharacterManager::GetFaceSprite(ECatFace _face) const {
  // A face outside the enum is clamped to the first or last sprite instead of reading past the
  // table.
  return FaceSprites[static_cast<size_t>(std::clamp(static_cast<int>(_face), 0, static_cast<int>(ECatFace::End) - 1))];
}

const std::string& CharacterManager::GetBodySprite(EAnimation _anim, ECatBody _part) const {
  // Walk with part 1 gives 1 + 12 * 5 = 61, the name "cat_5_Line".
  return BodySprites[static_cast<size_t>(static_cast<int>(_part) + 12 * BlockOf(_anim))];
}

const std::string& CharacterManager::GetFaceCostumeSprite(ECatFaceCostume _costume, EAnimation _anim) const {
  // Costumes count from 1 here, so a cat without one must not ask: value 0 would give a negative
  // index. Costume 2 while walking gives 8 * 1 + 5 = 13, the name "cat_fc1_5".
  return FaceCostumeSprites[static_cast<size_t>(8 * (static_cast<int>(_costume) - 1) + BlockOf(_anim))];
}

const std::string& CharacterManager::GetHeadCostumeSprite(ECatHeadCostume _costume, EAnimation _anim) const {
  // Same layout and same precondition as the face costumes: the costume value must be at least 1.
  return HeadCostumeSprites[static_cast<size_t>(8 * (static_cast<int>(_costume) - 1) + BlockOf(_anim))];
}

const PoseOffset* CharacterManager::GetFaceOffset(EAnimation _anim) const {
  const auto& o = FaceOffset[static_cast<size_t>(_anim)];
  // The pointer leads into this manager's own array, so it must not outlive the manager.
  return o ? &*o : nullptr;
}

const PoseOffset* CharacterManager::GetShadowOffset(EAnimation _anim) const {
  const auto& o = ShadowOffset[static_cast<size_t>(_anim)];
  return o ? &*o : nullptr;
}

// =====================================================================================================
// [SECTION] the population
// =====================================================================================================

MapManager* CharacterManager::Map() const {
  if (map) return map;
  return GameManager::IsValid() ? GameManager::instance().MapMgr : nullptr;
}

const DataBase_Cat* CharacterManager::Table() const {
  if (catTable) return catTable;
  if (GameManager::IsValid() && GameManager::instance().DBMgr) return &GameManager::instance().DBMgr->DB_Cat();
  return nullptr;
}

std::vector<int32_t>& CharacterManager::SavedCats() const {
  // Unlike Map and Table there is no null answer: without a list set from outside, a GameManager
  // must exist. Hearts has the same precondition.
  return savedCats ? *savedCats : GameManager::instance().playerData.GetNormalCatData();
}

FreeHeart& CharacterManager::Hearts() const {
  return freeHeart ? *freeHeart : GameManager::instance().playerData.FreeCatHeart();
}

void CharacterManager::Save() const {
  // The cat list and the hearts are records: written at once, so a quit at any frame keeps them.
  if (!savedCats && GameManager::IsValid()) GameManager::instance().SaveIslandRecords();
}

void CharacterManager::Init() {
  findCatIDList.clear();
  const DataBase_Cat* table = Table();
  const int count = table ? table->Count() : 0;
  findCatIDList.reserve(static_cast<size_t>(count));
  // A cat's id is its row index in the table, so at first each row counts as unused; CreateCats
  // then takes out the ones it places.
  for (int i = 0; i < count; ++i) findCatIDList.push_back(i);
  CreateCats();
}

// Cleans the saved list first (unknown ids, repeats, too many), then places the remaining cats on
// random open nodes and fills up to the limit with new ones. The cleaning must come first because
// the count of placed cats and the unused ids both follow from that list.
void CharacterManager::CreateCats() {
  MapManager* m = Map();
  if (m && m->land) {
    // Remembered so that cats pooled later by MakePooledCat get the same route room as those
    // already in the pool.
    routeNodes_ = m->land->AllNodes().size();
    pathFinder.Reserve(routeNodes_, m->land->regions.size());
    for (NormalCat* cat : normalPool) cat->ReserveRoute(routeNodes_);
  }
  const std::vector<NaviNode*> nodes = m ? m->OpenNodeList(false) : std::vector<NaviNode*>{};
  std::vector<int32_t>& saved = SavedCats();
  const int limit = m ? m->GetMaxCatCount() : 0;
  const DataBase_Cat* table = Table();
  // A saved identity outside the table (a damaged or older save) cannot be drawn: it is dropped.
  std::erase_if(saved, [&](int32_t id) {
    const bool bad = !table || !table->GetData(id);
    if (bad) GameDefine::Log(EDebugType::Error, fmt::format("CharacterManager.CreateCats: unknown cat {} dropped", id));
    return bad;
  });
  // Duplicates would put one cat on the island twice.
  for (size_t i = 0; i < saved.size(); ++i)
    for (size_t j = saved.size(); j-- > i + 1;)
      if (saved[j] == saved[i]) saved.erase(saved.begin() + static_cast<std::ptrdiff_t>(j));
  // New ids are appended at the back, so cutting from the front drops the longest-standing cats.
  // With 12 saved and a limit of 10 the first two go; their ids stay in findCatIDList and may be
  // drawn again later.
  if (static_cast<int>(saved.size()) > limit)
    saved.erase(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(saved.size() - static_cast<size_t>(limit)));
  for (int32_t id : saved) std::erase(findCatIDList, id);
  // Without a node the random picks below would index an empty list. The cleaned list is still
  // saved before leaving.
  if (nodes.empty()) {
    if (!saved.empty() || limit > 0) GameDefine::Log(EDebugType::Error, "CharacterManager.CreateCats: no open node");
    Save();
    return;
  }
  engine::Random& random = engine().random();
  // NewNormalCat works on the same saved list and may append to it, which would invalidate a loop
  // over that list, so the loop runs over a copy.
  const std::vector<int32_t> placing = saved;
  int placed = 0;
  for (int32_t id : placing) {
    if (NormalCat* cat = NewNormalCat(id)) {
      nodes[static_cast<size_t>(random.Range(0, static_cast<int>(nodes.size())))]->Born(cat);
      ++placed;
    }
  }
  // With a limit of 10 and 7 cats placed, three random newcomers follow, fewer if the table runs
  // out of unused ids.
  for (; placed < limit; ++placed) {
    NormalCat* cat = NewNormalCat();
    if (!cat) break;
    nodes[static_cast<size_t>(random.Range(0, static_cast<int>(nodes.size())))]->Born(cat);
  }
  ReservePoolFor(limit);
  Save();
}

// Takes the figures away but leaves the saved ids and the stored heart count alone, so the same
// cats can be placed again. The unused list is emptied, so Init has to run before new cats are
// made.
void CharacterManager::Clear() {
  StopAllRoutines();
  if (priest) priest->Hide();
  findCatIDList.clear();
  heartCats.clear();
  paidSlot_ = -1;
  for (NormalCat* cat : normalPool)
    if (cat->Active()) cat->Clear();
}

int CharacterManager::GetCatCount() const {
  int n = 0;
  for (const NormalCat* cat : normalPool) n += cat->Active() ? 1 : 0;
  return n;
}

// Only finds a cat and does not claim it: until the cat is activated, the next call answers the
// same one.
NormalCat* CharacterManager::GetNewNormalCat() {
  for (NormalCat* cat : normalPool)
    if (!cat->Active()) return cat;
  return MakePooledCat();
}

void CharacterManager::ReservePool(int _count) {
  while (static_cast<int>(normalPool.size()) < _count) MakePooledCat();
  // Both lists get room for the whole pool, so a draw over it needs no allocation.
  candidates_.reserve(normalPool.size());
  chosen_.reserve(normalPool.size());
}

void CharacterManager::ReservePoolFor(int _limit) {
  ReservePool(_limit + Potal::DepartureCount(_limit));
}

NormalCat* CharacterManager::MakePooledCat() {
  // Before Awake there is no world object yet, and the manager itself serves as parent.
  engine::SceneObject* home = world ? world : this;
  auto* cat = home->AddChild<NormalCat>(fmt::format("NormalCat{}", normalPool.size()));
  cat->manager = this;
  cat->ReserveRoute(routeNodes_);
  cat->SetPoolParent(home);
  cat->SetActive(false);
  normalPool.push_back(cat);
  return cat;
}

// Moves the id from the unused list to the saved one and dresses a pooled cat with its row. It
// does not check whether a cat with this id is already active, which is up to the caller. Nothing
// is written to the save here; CreateCats does that once after its loops.
NormalCat* CharacterManager::NewNormalCat(int _id) {
  const DataBase_Cat* table = Table();
  const DataBase_CatData* row = table ? table->GetData(_id) : nullptr;
  if (!row) {
    GameDefine::Log(EDebugType::Error, fmt::format("CharacterManager.NewNormalCat({}): no such cat", _id));
    return nullptr;
  }
  std::erase(findCatIDList, _id);
  std::vector<int32_t>& saved = SavedCats();
  if (std::find(saved.begin(), saved.end(), _id) == saved.end()) saved.push_back(_id);
  NormalCat* cat = GetNewNormalCat();
  cat->Init(*row, _id);
  return cat;
}

NormalCat* CharacterManager::NewNormalCat() {
  if (findCatIDList.empty()) {
    GameDefine::Log(EDebugType::Error, "CharacterManager.NewNormalCat: no cat of the table is left");
    return nullptr;
  }
  const int pick = engine().random().Range(0, static_cast<int>(findCatIDList.size()));
  // The id is passed by value, which matters because the callee erases that very element from
  // findCatIDList.
  return NewNormalCat(findCatIDList[static_cast<size_t>(pick)]);
}

void CharacterManager::RemoveNormalCat(NormalCat* _cat) {
  if (!_cat) return;
  Forget(_cat);
  Save();
}

void CharacterManager::RemoveNormalCats(const std::vector<NormalCat*>& _cats) {
  for (NormalCat* cat : _cats)
    if (cat) Forget(cat);
  Save();
}

void CharacterManager::Forget(NormalCat* _cat) {
  // Read before Clear, so whatever Clear resets cannot change which id is given back.
  const int32_t id = static_cast<int32_t>(_cat->GetID());
  // A cat that leaves takes its heart with it (no payment).
  if (std::find(heartCats.begin(), heartCats.end(), _cat) != heartCats.end()) DelFreeHeart(_cat);
  _cat->Clear();
  // Guards against negative ids and against listing an id twice, which would double its chance in
  // the random pick.
  if (id >= 0 && std::find(findCatIDList.begin(), findCatIDList.end(), id) == findCatIDList.end()) {
    findCatIDList.push_back(id);
    std::sort(findCatIDList.begin(), findCatIDList.end());
  }
  std::erase(SavedCats(), id);
}

void CharacterManager::AddFindCatId(const std::vector<NormalCat*>& _list) {
  // Adds without looking for repeats, unlike Forget, so the ids must not be in the list yet.
  for (const NormalCat* cat : _list) findCatIDList.push_back(static_cast<int32_t>(cat->GetID()));
  std::sort(findCatIDList.begin(), findCatIDList.end());
}

// Draws without replacement, since a picked cat leaves candidates_ at once. Asking for 8 out of 5
// candidates gives all 5 in random order; a count of zero or less gives an empty list.
const std::vector<NormalCat*>& CharacterManager::Draw(int _count) {
  chosen_.clear();
  const int count = std::min(_count, static_cast<int>(candidates_.size()));
  for (int i = 0; i < count; ++i) {
    const int pick = engine().random().Range(0, static_cast<int>(candidates_.size()));
    chosen_.push_back(candidates_[static_cast<size_t>(pick)]);
    candidates_.erase(candidates_.begin() + pick);
  }
  return chosen_;
}

const std::vector<NormalCat*>& CharacterManager::GetRandomNormalCats(int _count) {
  return GetRandomNormalCats({}, _count);
}

const std::vector<NormalCat*>& CharacterManager::GetRandomNormalCats(const std::vector<NormalCat*>& _except,
                                                                     int _count) {
  // _except may be the list an earlier draw answered: it is read in full here, before Draw clears
  // chosen_.
  candidates_.clear();
  for (NormalCat* cat : normalPool)
    if (cat->Active() && std::find(_except.begin(), _except.end(), cat) == _except.end()) candidates_.push_back(cat);
  return Draw(_count);
}

const std::vector<NormalCat*>& CharacterManager::GetRandomDepartableCats(int _count) {
  candidates_.clear();
  for (NormalCat* cat : normalPool)
    if (cat->Active() && cat->IsDepartable()) candidates_.push_back(cat);
  return Draw(_count);
}

NormalCat* CharacterManager::GetNormalCat(int _id) {
  for (NormalCat* cat : normalPool)
    if (cat->Active() && cat->GetID() == _id) return cat;
  // A miss is logged as an error, so this is for ids expected on the island; idle pooled cats do
  // not count.
  GameDefine::Log(EDebugType::Error, fmt::format("ERROR : CharacterManager.GetNormalCat({}) = null", _id));
  return nullptr;
}

void CharacterManager::CreatePriest(int _startNode) {
  if (priest) priest->Born(_startNode);
}

// =====================================================================================================
// [SECTION] free hearts
// =====================================================================================================

int64_t CharacterManager::HalfHourSlot(int64_t _ticks) {
  // Whole division gives one number per half hour: 10:00 to 10:29 share a slot and 10:30 starts
  // the next.
  return _ticks / (30 * engine::ticks::kPerMinute);
}

void CharacterManager::HeartCandidates(const std::vector<NormalCat*>& _except) {
  candidates_.clear();
  for (NormalCat* cat : normalPool)
    if (cat->Active() && (cat->state == EState::Normal || cat->state == EState::Moving) && !cat->HasHeart() &&
        std::find(_except.begin(), _except.end(), cat) == _except.end())
      candidates_.push_back(cat);
}

// Does not raise the stored count. Callers do that first with Add(1), and give no heart when it
// refuses.
void CharacterManager::GiveHeart(NormalCat* _cat) {
  heartCats.push_back(_cat);
  _cat->SetHeart();
}

void CharacterManager::StartFreeHeart() {
  // Stops a loop that is already running, so that a second start does not leave two of them
  // handing out hearts.
  StopAllRoutines();
  StartRoutine(ProcessFreeHeart(), "ProcessFreeHeart");
}

engine::Routine CharacterManager::ProcessFreeHeart() {
  FreeHeart& hearts = Hearts();
  const int64_t start = engine().localClock().NowTicks();
  // Catches up on the time since the last heart; a stored time of 0 means there is nothing to
  // count from.
  if (hearts.lastTime != 0) {
    // A clock set back would give a negative span, which counts as zero.
    const int64_t elapsed = std::max<int64_t>(0, start - hearts.lastTime);
    const int64_t periods = elapsed / (30 * engine::ticks::kPerMinute);
    // 95 minutes are three full periods, so a stored count of 1 becomes 4, unless CatHeartMax is
    // lower. With no full period and no stored heart, lastTime stays as it is and the time goes on
    // adding up.
    hearts.count = static_cast<int32_t>(std::min<int64_t>(GameDefine::CatHeartMax, hearts.count + periods));
    if (hearts.count > 0) {
      HeartCandidates({});
      // Copied, because chosen_ is overwritten by the next draw.
      heartCats = Draw(hearts.count);
      // There may be fewer fitting cats than hearts. The count is lowered to the actual bearers,
      // so each stored heart has a cat to collect it from.
      hearts.count = static_cast<int32_t>(heartCats.size());
      for (NormalCat* cat : heartCats) cat->SetHeart();
      hearts.lastTime = start;
      // The catch-up already paid the half hour it runs in.
      paidSlot_ = HalfHourSlot(start);
    }
    Save();
  }
  // Checked every second of game time: a frame is never longer than a third of a second, so no
  // :00 or :30 minute slips by; the half hour itself is remembered, not its minute.
  while (true) {
    const int64_t now = engine().localClock().NowTicks();
    const int minute = engine::ticks::ToDateTime(now).minute;
    const int64_t slot = HalfHourSlot(now);
    // The minute test holds for up to sixty checks in a row, and the slot lets only one of them
    // through. With no cat on the island the slot stays open, so a cat arriving within that minute
    // can still get the heart.
    if ((minute == 0 || minute == 30) && slot != paidSlot_ && GetCatCount() > 0) {
      // Marked before the outcome is known: if the hearts are full or no cat fits at 10:30,
      // nothing is retried until 11:00.
      paidSlot_ = slot;
      if (hearts.count < GameDefine::CatHeartMax) {
        HeartCandidates(heartCats);
        const std::vector<NormalCat*>& one = Draw(1);
        // The order matters: Add runs only once a bearer is found, otherwise the count would rise
        // with no cat to show for it.
        if (!one.empty() && hearts.Add(1)) {
          GiveHeart(one.front());
          hearts.lastTime = now;
          Save();
        }
      }
    }
    co_await engine::WaitSeconds(1);
  }
}

void CharacterManager::SetForceFreeHeart(NormalCat* _cat) {
  if (!_cat) return;
  FreeHeart& hearts = Hearts();
  // At the maximum nothing happens. Otherwise lastTime restarts the catch-up span, while paidSlot_
  // is untouched, so the next half hour still pays.
  if (!hearts.Add(1)) return;
  GiveHeart(_cat);
  hearts.lastTime = engine().localClock().NowTicks();
  Save();
}

// Pays out the heart of a cat. Being in heartCats is the ticket: the cat is taken out before
// anything is paid, so a second call for the same heart ends at the search.
void CharacterManager::AddFreeHeart(Cat* _cat) {
  auto it = std::find(heartCats.begin(), heartCats.end(), _cat);
  if (it == heartCats.end()) return;
  heartCats.erase(it);
  // No payment without a stored heart to take off.
  if (!Hearts().Del(1)) return;
  if (!GameManager::IsValid()) return;
  GameManager& game = GameManager::instance();
  game.playerData.AddCurrency(ECurrency::Heart, GameDefine::CatHeartValue);
  // Both records change in one save: a quit at any frame pays the heart once or not at all.
  Save();
  // From here on it is only display, and each part is skipped when its manager or screen is
  // absent.
  if (UIManager::IsValid() && UIManager::instance().GamePlay && UIManager::instance().GamePlay->currency)
    UIManager::instance().GamePlay->currency->ChangeCurrency(ECurrency::Heart, true, true);
  if (game.EffectMgr) {
    game.EffectMgr->StartFx(EFx::FlyHeart, _cat);
    // The cat stands in the world camera's space and the currency effect plays in the interface
    // camera's, so the position goes through screen coordinates.
    const engine::Vec2 screen = engine().worldCamera().WorldToScreen(_cat->position().xy());
    const engine::Vec2 ui = engine().interfaceCamera().ScreenToInterface(screen);
    game.EffectMgr->StartAddCurrencyFx(ECurrency::Heart, GameDefine::CatHeartValue, {ui.x, ui.y, 0});
  }
}

// Drops the heart without paying. The cat's own heart flag is not changed here; Forget clears the
// cat right afterwards.
void CharacterManager::DelFreeHeart(Cat* _cat) {
  auto it = std::find(heartCats.begin(), heartCats.end(), _cat);
  if (it == heartCats.end()) return;
  heartCats.erase(it);
  Hearts().Del(1);
  Save();
}
