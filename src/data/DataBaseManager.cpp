// The tables are content: assets/Data/DataBase_Cat.json (the cats) and
// assets/Data/DataBase_Step_Land1.json (the steps of the first land).
//
// How the step prices were chosen (fish per won hand against price):
// a won hand pays its card points one for one, about 590 for a full deal
// (52 cards x 10 on the foundations, about 24 played from the waste, 21 cards
// turned up x 2), plus the time bonus, 600 - t/2 for a hand of t seconds,
// about 350-480 for a hand of 4-8 minutes. So a new player earns roughly
// 1,000 fish per win; three-card play (+50 % of the card points), a streak
// (+5 % per win before, up to +100 %) and owned decorations (+10 a front,
// +5 a back) lift that to 1,300-2,000 for a regular player. A player winning
// one or two hands a day therefore earns about 1,500 fish a day.
//   Step 1 costs 500: the first won hand (the tutorial deal) builds it, and it
// lets two cats live on the island. The price then rises by about 800 a step
// early on and 600 later (1,200 … 13,000 for step 20): steps 2-4 take a day
// or two each, the middle steps three to four days, the last ones four to six
// days for a regular player; the whole land (139,300 fish) takes two to three
// months. The cat limit rises by two per step to 40 at step 20.

#include "data/DataBaseManager.h"

#include <fmt/format.h>

#include <string>

#include "core/GameDefine.h"
#include "core/ResourcesManager.h"

namespace {

constexpr const char* kFolder = "Data";
constexpr const char* kCatTable = "DataBase_Cat";

void LogDbError(std::string_view asset, std::string_view detail) {
  if (!detail.empty()) GameDefine::Log(EDebugType::Error, fmt::format("{0}: {1}", asset, detail));
  GameDefine::Log(EDebugType::Error, fmt::format("DB ERROR ({0})", asset));
}

}  // namespace

void DataBaseManager::LoadDB() {
  db_Cat = DataBase_Cat();
  std::optional<TextAsset> asset = ResourcesManager::instance().LoadObject<TextAsset>(kFolder, kCatTable);
  if (!asset) {
    LogDbError(kCatTable, {});
    return;
  }
  std::string error;
  std::optional<DataBase_Cat> table = DataBase_Cat::Parse(asset->text, error);
  if (!table) {
    LogDbError(kCatTable, error);
    return;
  }
  db_Cat = std::move(*table);
}

std::optional<DataBase_Step> DataBaseManager::LoadStep(ELand land) {
  const std::string name = DataBase_Step::AssetName(land);
  std::optional<TextAsset> asset = ResourcesManager::instance().LoadObject<TextAsset>(kFolder, name);
  if (!asset) {
    LogDbError(name, {});
    return std::nullopt;
  }
  std::string error;
  std::optional<DataBase_Step> table = DataBase_Step::Parse(asset->text, error);
  if (!table) LogDbError(name, error);
  return table;
}
