#pragma once
// CharacterManager: every cat figure and the priest. It keeps the pool of
// island cats, decides which cats of the cat table live on the island, puts
// them there at start-up, makes newcomers and removes leavers for the portal,
// holds the sprite tables the cats draw from, and hands out free hearts on the
// wall clock's half hours.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "characters/NormalCat.h"
#include "core/GameEnums.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "island/NaviPathFinder.h"

class Cat;
class MapManager;
class NormalCat;
class Priest;
struct DataBase_Cat;
struct FreeHeart;

// Where a pose puts the face or the shadow, relative to the cat.
struct PoseOffset {
  engine::Vec3 position;
  engine::Vec3 scale{1, 1, 1};
  float rotation = 0;
};

class CharacterManager : public engine::SceneObject {
 public:
  static constexpr int kPoseCount = 9;   // EAnimation values
  static constexpr int kBodyBlocks = 8;  // poses with drawings of their own (Walk uses Raise's)
  static constexpr int kCostumePoses = 8;

  CharacterManager();

  std::vector<NormalCat*> normalPool;
  std::vector<NormalCat*> heartCats;
  std::array<std::optional<PoseOffset>, kPoseCount> ShadowOffset;
  std::array<std::optional<PoseOffset>, kPoseCount> FaceOffset;
  std::vector<std::string> FaceSprites;
  std::vector<std::string> BodySprites;
  std::vector<std::string> FaceCostumeSprites;
  std::vector<std::string> HeadCostumeSprites;
  Priest* priest = nullptr;
  // The cats and the priest live in the world, drawn by the world camera: this holds them there.
  engine::SceneObject* world = nullptr;
  std::vector<int32_t> findCatIDList;
  // The route search every cat walks by (searches are done at once; each cat keeps its route).
  NaviPathFinder pathFinder;

  // What the manager works on; the game's own when left empty.
  MapManager* map = nullptr;
  const DataBase_Cat* catTable = nullptr;
  std::vector<int32_t>* savedCats = nullptr;
  FreeHeart* freeHeart = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void Init();
  void CreateCats();
  void Clear();
  int GetCatCount() const;
  NormalCat* GetNewNormalCat();
  // Grows the pool to `_count` cats (idle until drawn), so a visit later makes none.
  void ReservePool(int _count);
  // The pool for a cat limit: the limit's cats and those a visit still has walking out.
  void ReservePoolFor(int _limit);
  NormalCat* NewNormalCat(int _id);
  NormalCat* NewNormalCat();
  void RemoveNormalCat(NormalCat* _cat);
  // The same for several cats, with one save for all.
  void RemoveNormalCats(const std::vector<NormalCat*>& _cats);
  void AddFindCatId(const std::vector<NormalCat*>& _list);
  // Draws answer the manager's own list, kept between draws: it holds until the next draw.
  const std::vector<NormalCat*>& GetRandomNormalCats(int _count);
  const std::vector<NormalCat*>& GetRandomNormalCats(const std::vector<NormalCat*>& _except, int _count);
  // The same draw among the cats a portal may send away (on the island, not held or falling).
  const std::vector<NormalCat*>& GetRandomDepartableCats(int _count);
  NormalCat* GetNormalCat(int _id);
  void CreatePriest(int _startNode);
  void StartFreeHeart();
  void SetForceFreeHeart(NormalCat* _cat);
  void AddFreeHeart(Cat* _cat);
  void DelFreeHeart(Cat* _cat);

  const std::string& GetFaceSprite(ECatFace _face) const;
  const std::string& GetBodySprite(EAnimation _anim, ECatBody _part) const;
  const std::string& GetFaceCostumeSprite(ECatFaceCostume _costume, EAnimation _anim) const;
  const std::string& GetHeadCostumeSprite(ECatHeadCostume _costume, EAnimation _anim) const;
  const PoseOffset* GetFaceOffset(EAnimation _anim) const;
  const PoseOffset* GetShadowOffset(EAnimation _anim) const;

  MapManager* Map() const;
  const DataBase_Cat* Table() const;
  std::vector<int32_t>& SavedCats() const;
  FreeHeart& Hearts() const;

  engine::Routine ProcessFreeHeart();
  // The half hour a local tick count lies in (its :00 or :30 start).
  static int64_t HalfHourSlot(int64_t _ticks);

 private:
  void GiveHeart(NormalCat* _cat);
  // Heart bearers into candidates_: only cats standing or walking on the island.
  void HeartCandidates(const std::vector<NormalCat*>& _except);
  // Up to `_count` of candidates_ at random, taken out of it, into chosen_.
  const std::vector<NormalCat*>& Draw(int _count);
  void Save() const;
  NormalCat* MakePooledCat();
  // Takes a leaving cat off the island and out of the saved list, without saving.
  void Forget(NormalCat* _cat);

  int64_t paidSlot_ = -1;  // the last half hour whose heart was handed out
  std::vector<NormalCat*> candidates_;
  std::vector<NormalCat*> chosen_;
  size_t routeNodes_ = 0;  // the land's node count: the longest route a cat can walk
};
