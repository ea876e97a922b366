#pragma once
// LocalDataManager: the player's records in the preference store, one stored
// text per record under a fixed key (the bare key name), and when the store
// goes to disk: at the end of a frame in which something changed (the frame's
// whole store is handed to the store's writer thread), and at once, on this
// thread, when the app is paused or quits (after the game's pause save).
//
// So that a crash loses little, the game also asks for its full save at the
// moments that matter (RequestSave) and reports the progress of the hand in
// play (NoteHandProgress); both are carried out at the end of the frame, just
// before the flush, never in the middle of a frame.
//
// The stored text is GameDefine::DataToString of the record (DataString.h).

#include <concepts>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnumNames.h"
#include "core/GameDefine.h"
#include "core/MonoSingleton.h"
#include "data/DataString.h"

class LocalDataManager : public MonoSingleton<LocalDataManager> {
 public:
  enum class Key : int32_t {
    Basic = 1,
    Currency = 2,
    CardData = 3,
    History = 4,
    Cat = 5,
    ADReward = 6,
    Deco = 7,
    FreeHeart = 8,
    Login = 9,
    Land = 10,
    GameOption = 11,  // never written; only DeleteAll removes it
    Statistics = 12,
    DealOption = 13,
    // The save time of the cloud document this device last wrote or accepted;
    // it stays on the device (never part of the cloud document).
    CloudSync = 14,
    ClampedMoves = 15,
    // A present on the island not answered yet; on the device only (never part of the cloud document).
    Present = 16,
  };

  // What pausing and resuming ask of the game. The game manager sets them:
  // PauseSave = GameManager.PauseSave, Resume = PlayerData.CheckDailyReward,
  // SaveAllowed = whether PauseSave would write now (a save asked for while it
  // would not waits until it would).
  struct GameHooks {
    std::function<void()> PauseSave;
    std::function<void()> Resume;
    std::function<bool()> SaveAllowed;
  };

  ~LocalDataManager() override;
  void SetGameHooks(GameHooks hooks) { hooks_ = std::move(hooks); }

  // The key string in the store: the key's name.
  static std::string KeyName(Key _eKey);

  // --- raw access -----------------------------------------------------------------
  // The stored text; empty when the key is absent.
  std::string SaveData_Get(Key _eKey) const;
  // Empty text deletes the key; anything else replaces it.
  void SaveData_Set(Key _eKey, std::string_view _data);

  // --- typed access -----------------------------------------------------------------
  // False when the key is absent, and (logged) when its text does not hold a T;
  // the target is then untouched. Damaged text, and text whose unknown values
  // were read as initial values, is kept aside beside the store: the next save
  // replaces it.
  template <typename T>
  bool SaveData_Get(Key _eKey, T& _target) {
    const std::string text = SaveData_Get(_eKey);
    if (text.empty()) return false;
    bool repaired = false;
    std::optional<T> loaded = GameDefine::StringToData<T>(text, &repaired);
    if (!loaded) {
      GameDefine::Log(EDebugType::Error, "SaveData_Get<" + KeyName(_eKey) + "> Exception");
      KeepAside(_eKey, text);
      return false;
    }
    if (repaired) {
      GameDefine::Log(EDebugType::Warning, "SaveData_Get<" + KeyName(_eKey) + "> unknown values read as defaults");
      KeepAside(_eKey, text);
    }
    _target = std::move(*loaded);
    return true;
  }
  template <typename T>
  requires(!std::convertible_to<const T&, std::string_view>)  // text goes to the raw form
      void SaveData_Set(Key _eKey, const T& _data) {
    StoreText(_eKey, textWriter_.Write(_data));
  }
  template <typename T>
  void Get(Key _key, T& _rInfo) {
    SaveData_Get(_key, _rInfo);
  }
  template <typename T>
  void Set(Key _key, const T& _info) {
    SaveData_Set(_key, _info);
  }

  void BasicData_Get(BasicData& v) { SaveData_Get(Key::Basic, v); }
  void BasicData_Set(const BasicData& v) { SaveData_Set(Key::Basic, v); }
  void Currency_Get(std::vector<CurrencyData>& v) { SaveData_Get(Key::Currency, v); }
  void Currency_Set(const std::vector<CurrencyData>& v) { SaveData_Set(Key::Currency, v); }
  void CardData_Get(LocalCardData& v) { SaveData_Get(Key::CardData, v); }
  void CardData_Set(const LocalCardData& v) { SaveData_Set(Key::CardData, v); }
  void History_Get(std::vector<CardHistory>& v) { SaveData_Get(Key::History, v); }
  void History_Set(const std::vector<CardHistory>& v) { SaveData_Set(Key::History, v); }
  void CatData_Get(CatData& v) { SaveData_Get(Key::Cat, v); }
  void CatData_Set(const CatData& v) { SaveData_Set(Key::Cat, v); }
  void ADRewardList_Get(std::vector<ADRewardData>& v) { SaveData_Get(Key::ADReward, v); }
  void ADRewardList_Set(const std::vector<ADRewardData>& v) { SaveData_Set(Key::ADReward, v); }
  // Only a hand with a move cut short has the key: every other store keeps the form it had before it.
  void ClampedMoves_Set(const std::vector<ClampedMove>& v) {
    if (v.empty())
      SaveData_Set(Key::ClampedMoves, "");
    else
      SaveData_Set(Key::ClampedMoves, v);
  }

  // Only a store with a present out has the key.
  void Present_Set(const std::vector<PresentData>& v) {
    if (v.empty())
      SaveData_Set(Key::Present, "");
    else
      SaveData_Set(Key::Present, v);
  }

  // --- removal (no game flow calls these) --------------------------------------------
  // Deletes every key; the argument has no effect.
  void DeleteAll(bool _clearLoadedData);
  void DeleteKey(std::span<const Key> Keys);
  void ClearLoadedData() {}

  // Something was written to or deleted from the store since the last flush.
  bool IsChanged() const { return isChanged; }

  // The hand is saved after this many changes, or this long (real seconds) after the first unsaved one.
  static constexpr int kHandSaveChanges = 3;
  static constexpr double kHandSaveSeconds = 3;
  // The game's full save at the end of this frame.
  void RequestSave() { saveRequested_ = true; }
  // The hand in play changed (a move, a draw, an undo, a skill).
  void NoteHandProgress();
  // A full save is due at the end of this frame (once the game allows it).
  bool IsSaveDue() const;

  // The app's pause (true: the game's pause save, then a flush at once) and
  // resume; the cloud save also calls the pause handling before it reads the store.
  void OnPause(bool pause) override;
  // Handled like a pause.
  void OnQuit() override;

 protected:
  void Init() override;

 private:
  void StoreText(Key _eKey, std::string_view text);
  void KeepAside(Key _eKey, const std::string& text) const;
  void EndOfFrame();
  void PauseSaveAndFlush();
  double Now() const;

  bool isChanged = false;
  bool saveRequested_ = false;
  int unsavedChanges_ = 0;
  double firstUnsavedAt_ = 0;
  int endOfFrameHook_ = 0;
  GameHooks hooks_;
  // Kept from one save to the next, so that a warm save builds its texts without allocating.
  GameDefine::DataStringWriter textWriter_;
};

template <>
struct EnumTraits<LocalDataManager::Key> {
  using K = LocalDataManager::Key;
  static constexpr EnumEntry<K> entries[] = {{K::Basic, "Basic"},
                                             {K::Currency, "Currency"},
                                             {K::CardData, "CardData"},
                                             {K::History, "History"},
                                             {K::Cat, "Cat"},
                                             {K::ADReward, "ADReward"},
                                             {K::Deco, "Deco"},
                                             {K::FreeHeart, "FreeHeart"},
                                             {K::Login, "Login"},
                                             {K::Land, "Land"},
                                             {K::GameOption, "GameOption"},
                                             {K::Statistics, "Statistics"},
                                             {K::DealOption, "DealOption"},
                                             {K::CloudSync, "CloudSync"},
                                             {K::ClampedMoves, "ClampedMoves"},
                                             {K::Present, "Present"}};
};
