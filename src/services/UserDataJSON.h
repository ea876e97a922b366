#pragma once
// UserDataJSON: the cloud document — one compact UTF-8 JSON object whose
// members are all text: "cloudsavetime" (the local tick count of the save,
// as GameDefine::DataToString of an int64), then the stored texts of "Basic",
// "Currency", "CardData", "History", "Cat", "ADReward", "Deco", "FreeHeart",
// "Login", the optional "Land" (documents without it are read too; the
// device's land steps then stay), then "Statistics", "DealOption" and
// "ClampedMoves" (a document from before them reads as their initial values:
// no hands counted, winnable deals on, no move of the history cut short).
//
// A document read from the cloud may come from another machine or another
// version of the game: every member is decoded and its values brought into
// range before anything is applied, and one member that cannot be decoded
// refuses the whole document. The daily-reward stamp never travels: the
// document carries none, and applying one keeps the device's.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ADRewardData.h"
#include "data/BasicData.h"
#include "data/CardHistory.h"
#include "data/CatData.h"
#include "data/ClampedMove.h"
#include "data/CurrencyData.h"
#include "data/DealOptionData.h"
#include "data/DecoData.h"
#include "data/FreeHeart.h"
#include "data/LandData.h"
#include "data/LocalCardData.h"
#include "data/LocalDataManager.h"
#include "data/LoginData.h"
#include "data/StatisticsData.h"

class UserDataJSON {
 public:
  using Key = LocalDataManager::Key;
  static constexpr const char* strSaveTime = "cloudsavetime";
  // The members after the save time that every document has, in order.
  static constexpr std::array<Key, 9> kMembers = {Key::Basic,    Key::Currency, Key::CardData,  Key::History, Key::Cat,
                                                  Key::ADReward, Key::Deco,     Key::FreeHeart, Key::Login};
  // The optional member after them.
  static constexpr Key kLandMember = Key::Land;
  // The members added last; a document without them reads as their initial values.
  static constexpr std::array<Key, 3> kLaterMembers = {Key::Statistics, Key::DealOption, Key::ClampedMoves};

  // The records of a document, decoded and brought into range.
  struct Records {
    int64_t saveTime = 0;  // 0 when the document has no usable save time
    BasicData basic;
    std::vector<CurrencyData> currency;
    LocalCardData cardData;
    std::vector<CardHistory> history;
    CatData cat;
    std::vector<ADRewardData> adReward;
    DecoData deco;
    FreeHeart freeHeart;
    LoginData login;
    std::optional<std::vector<LandData>> land;  // none: the document has no land
    std::vector<StatisticsData> statistics = InitialStatistics();
    DealOptionData dealOption;
    std::vector<ClampedMove> clampedMoves;
  };

  // Builds a new document from local storage, saved at `saveTime`; the JSON text.
  std::string SaveJSON(int64_t saveTime);
  // Parses a document into root_Load; false (and no root_Load) when it is not
  // a document or one of its members cannot be decoded. `why` says what failed.
  bool LoadJSON(std::string_view strJSON, std::string* why = nullptr);
  // The save time of root_Load; 0 (the earliest date-time) without one.
  int64_t GetJSONTime() const;
  // Writes root_Load into local storage (the device's daily-reward stamp kept);
  // false, and nothing written, without one.
  bool JSONToLocal();
  bool HasLoad() const { return root_Load.has_value(); }
  void ClearLoad() { root_Load.reset(); }

  // Brings the values of decoded records into range: unknown enumerations are
  // already defaults, cats outside the table or listed twice go, free hearts
  // and land steps are clamped.
  static void BringIntoRange(Records& records);

  std::optional<Records> root_Load;  // the last document read, decoded
  std::string root_Save;             // the document last built

 private:
  static bool Decode(Records& out, Key key, const std::string& text);
  static std::vector<StatisticsData> InitialStatistics() {
    std::vector<StatisticsData> list;
    InitStatistics(list);
    return list;
  }
};
