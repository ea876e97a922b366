/*
 * Opens the preference store of a data folder without the game running, and turns its texts back
 * into the game's own record types. ReadStoredRecords goes on only while the file opens and parses
 * as an object, then hands each key to Decode, which fills a record or notes the key as
 * unreadable. The card and balance queries then work on those filled records alone.
 */
#include "support/StoredRecords.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "data/DataString.h"

namespace testsupport {

namespace {

template <typename T>
bool Decode(const nlohmann::json& store, const char* key, T& out, StoredRecords& r) {
  // A missing key is not an unreadable one: a new player's store may lack the record, so only the
  // return value tells.
  if (!store.contains(key)) return false;
  const auto& text = store[key];
  std::optional<T> value = text.is_string() ? GameDefine::StringToData<T>(text.get<std::string>()) : std::nullopt;
  if (!value) {
    r.unreadable.emplace_back(key);
    return false;
  }
  out = std::move(*value);
  return true;
}

}  // namespace

int64_t StoredRecords::Balance(ECurrency c) const {
  const auto i = static_cast<size_t>(c);
  // A stored list shorter than the enum reads as 0 for the currencies past its end.
  return i < currency.size() ? currency[i].Get() : 0;
}

int StoredRecords::HandCards() const {
  const LocalCardData& h = hand;
  size_t n = h.open.size() + h.remain.size();
  for (const auto* pile : {&h.top_1, &h.top_2, &h.top_3, &h.top_4, &h.field_1, &h.field_2, &h.field_3, &h.field_4,
                           &h.field_5, &h.field_6, &h.field_7})
    n += pile->size();
  return static_cast<int>(n);
}

bool StoredRecords::HandIsEmpty() const {
  return HandCards() == 0;
}

StoredRecords ReadStoredRecords(const std::string& dataDir) {
  StoredRecords r;
  const std::filesystem::path file = std::filesystem::path(dataDir) / "prefs.json";
  std::ifstream in(file);
  if (!in) return r;
  r.exists = true;
  // With exceptions off, broken JSON yields a discarded value, which is not an object and so ends
  // the read below.
  const nlohmann::json store = nlohmann::json::parse(in, nullptr, false);
  if (!store.is_object()) return r;
  r.parsed = true;
  r.hasBasic = Decode(store, "Basic", r.basic, r);
  r.hasCurrency = Decode(store, "Currency", r.currency, r);
  r.hasHand = Decode(store, "CardData", r.hand, r);
  return r;
}

}  // namespace testsupport
