/*
 * Packs the locally stored records into one JSON text and takes such a text apart again. SaveJSON
 * copies the stored texts member by member and clears the daily-reward stamp. Reading goes in two
 * steps: LoadJSON decodes everything into root_Load without touching storage, and JSONToLocal then
 * writes root_Load out. A caller can therefore compare GetJSONTime before it decides to apply the
 * document.
 */
#include "services/UserDataJSON.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/GameDefine.h"
#include "data/DataBaseManager.h"
#include "data/DataString.h"
#include "game/GameManager.h"

namespace {

using Key = LocalDataManager::Key;

LocalDataManager& Store() {
  return LocalDataManager::instance();
}

// The target changes only when the whole text decodes; on failure it keeps its former value.
template <typename T>
bool DecodeInto(T& target, const std::string& text) {
  std::optional<T> value = GameDefine::StringToData<T>(text);
  if (!value) return false;
  target = std::move(*value);
  return true;
}

// The device's own daily-reward stamp: the one in memory once the game runs, else the stored one.
int64_t LocalDailyRewardTime() {
  if (GameManager::IsValid()) return GameManager::instance().playerData.Data.DailyRewardTime;
  BasicData stored;
  Store().BasicData_Get(stored);
  return stored.DailyRewardTime;
}

}  // namespace

std::string UserDataJSON::SaveJSON(int64_t saveTime) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  doc[strSaveTime] = GameDefine::DataToString(saveTime);
  for (Key key : kMembers) {
    // The texts are passed on as stored, without decoding; only Basic is opened, to clear its
    // stamp.
    std::string text = Store().SaveData_Get(key);
    if (key == Key::Basic && !text.empty()) {
      // The stamp stays on this device: a document restored later must not grant the day's gift again.
      BasicData basic;
      // A Basic text that does not decode goes into the document unchanged.
      if (DecodeInto(basic, text)) {
        basic.DailyRewardTime = 0;
        text = GameDefine::DataToString(basic);
      }
    }
    doc[LocalDataManager::KeyName(key)] = std::move(text);
  }
  doc[LocalDataManager::KeyName(kLandMember)] = Store().SaveData_Get(kLandMember);
  for (Key key : kLaterMembers) doc[LocalDataManager::KeyName(key)] = Store().SaveData_Get(key);
  // ordered_json keeps members in the order they were added, so the save time comes first and the
  // later members last.
  root_Save = doc.dump();
  return root_Save;
}

bool UserDataJSON::Decode(Records& out, Key key, const std::string& text) {
  switch (key) {
    case Key::Basic:
      return DecodeInto(out.basic, text);
    case Key::Currency:
      return DecodeInto(out.currency, text);
    case Key::CardData:
      return DecodeInto(out.cardData, text);
    case Key::History:
      return DecodeInto(out.history, text);
    case Key::Cat:
      return DecodeInto(out.cat, text);
    case Key::ADReward:
      return DecodeInto(out.adReward, text);
    case Key::Deco:
      return DecodeInto(out.deco, text);
    case Key::FreeHeart:
      return DecodeInto(out.freeHeart, text);
    case Key::Login:
      return DecodeInto(out.login, text);
    case Key::Statistics:
      return DecodeInto(out.statistics, text);
    case Key::DealOption:
      return DecodeInto(out.dealOption, text);
    case Key::ClampedMoves:
      return DecodeInto(out.clampedMoves, text);
    case Key::Land: {
      // Decoded into a local first because out.land is optional: it gets a value only when the
      // text was readable.
      std::vector<LandData> land;
      if (!DecodeInto(land, text)) return false;
      out.land = std::move(land);
      return true;
    }
    default:
      return false;
  }
}

bool UserDataJSON::LoadJSON(std::string_view strJSON, std::string* why) {
  // Dropped before parsing, so that a refused document cannot leave the previous one behind to be
  // applied.
  root_Load.reset();
  auto fail = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  // With exceptions switched off, a syntax error gives a discarded value, which the next line
  // tests.
  const auto doc = nlohmann::json::parse(strJSON, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  Records records;
  for (Key key : kMembers) {
    const std::string name = LocalDataManager::KeyName(key);
    // An absent or empty member would leave the local record out of step with the others.
    if (!doc.contains(name) || !doc[name].is_string() || doc[name].get<std::string>().empty())
      return fail("member \"" + name + "\" missing");
    if (!Decode(records, key, doc[name].get<std::string>())) return fail("member \"" + name + "\" unreadable");
  }
  const std::string land = LocalDataManager::KeyName(kLandMember);
  if (doc.contains(land)) {
    if (!doc[land].is_string()) return fail("member \"" + land + "\" unreadable");
    // Empty: the saving device had no land yet; the device's own stays.
    if (!doc[land].get<std::string>().empty() && !Decode(records, kLandMember, doc[land].get<std::string>()))
      return fail("member \"" + land + "\" unreadable");
  }
  for (Key key : kLaterMembers) {
    // Absent or empty (a document from before the record, or a device without it): the initial values.
    const std::string name = LocalDataManager::KeyName(key);
    // The member keeps what Records starts with, such as the list from InitialStatistics.
    if (!doc.contains(name)) continue;
    if (!doc[name].is_string()) return fail("member \"" + name + "\" unreadable");
    if (!doc[name].get<std::string>().empty() && !Decode(records, key, doc[name].get<std::string>()))
      return fail("member \"" + name + "\" unreadable");
  }
  if (doc.contains(strSaveTime) && doc[strSaveTime].is_string()) {
    // An unreadable, zero or negative time does not refuse the document; saveTime just stays 0.
    const std::optional<int64_t> time = GameDefine::StringToData<int64_t>(doc[strSaveTime].get<std::string>());
    if (time && *time > 0) records.saveTime = *time;
  }
  BringIntoRange(records);
  // Assigned last, once every member has passed, so root_Load never holds a partly read document.
  root_Load = std::move(records);
  return true;
}

int64_t UserDataJSON::GetJSONTime() const {
  return root_Load ? root_Load->saveTime : 0;
}

void UserDataJSON::BringIntoRange(Records& r) {
  r.freeHeart.count = std::clamp(r.freeHeart.count, 0, GameDefine::CatHeartMax);
  InitStatistics(r.statistics);
  // The cat table belongs to the running game; without it the list stays as decoded.
  if (GameManager::IsValid() && GameManager::instance().DBMgr) {
    const DataBase_Cat& table = GameManager::instance().DBMgr->DB_Cat();
    // Keeps the first appearance of each known cat, in order: with 2 and 5 in the table, 5, 2, 5,
    // 9 becomes 5, 2.
    std::vector<int32_t> kept;
    for (int32_t id : r.cat.normalCats)
      if (table.GetData(id) && std::find(kept.begin(), kept.end(), id) == kept.end()) kept.push_back(id);
    r.cat.normalCats = std::move(kept);
  }
  if (r.land) {
    for (LandData& l : *r.land) {
      const std::optional<DataBase_Step> steps = DataBaseManager::LoadStep(l.land);
      // Steps count from 0, so a land with 5 steps allows 0 to 4 and a stored 9 becomes 4. A land
      // whose steps cannot be loaded, or that has none, goes to 0.
      const int32_t last = steps && steps->Count() > 0 ? steps->Count() - 1 : 0;
      l.step = std::clamp(l.step, 0, last);
    }
  }
}

bool UserDataJSON::JSONToLocal() {
  if (!root_Load) return false;
  // Works on a copy, so root_Load stays as read and is still there afterwards, until ClearLoad or
  // the next LoadJSON.
  Records r = *root_Load;
  // Has to come before BasicData_Set: without a running game the stamp is read from the stored
  // Basic record, which that call replaces.
  r.basic.DailyRewardTime = LocalDailyRewardTime();
  LocalDataManager& store = Store();
  store.BasicData_Set(r.basic);
  store.Currency_Set(r.currency);
  store.CardData_Set(r.cardData);
  store.History_Set(r.history);
  store.CatData_Set(r.cat);
  store.ADRewardList_Set(r.adReward);
  store.Set(Key::Deco, r.deco);
  store.Set(Key::FreeHeart, r.freeHeart);
  store.Set(Key::Login, r.login);
  // Skipped when the document brought no land, which leaves the device's own steps in place.
  if (r.land) store.Set(Key::Land, *r.land);
  store.Set(Key::Statistics, r.statistics);
  store.Set(Key::DealOption, r.dealOption);
  store.ClampedMoves_Set(r.clampedMoves);
  return true;
}
