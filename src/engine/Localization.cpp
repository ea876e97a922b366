/*
 * Holds one table of texts per language and answers lookups from the current one. Loading replaces
 * a language's table and selecting switches between tables; both move the revision on. A failed
 * lookup still yields a lasting reference, taken from a set of missing keys.
 */
#include "engine/Localization.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {

bool Localization::LoadLanguage(const std::string& language, const std::string& jsonText) {
  auto doc = nlohmann::json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Errorf("Localisation table for {} is not a JSON object", language);
    return false;
  }
  auto& table = tables_[language];
  // Reached only after the text has parsed, so bad JSON leaves the old table in place. Clearing
  // ends references that Get gave into it.
  table.clear();
  for (auto& [key, value] : doc.items()) {
    if (value.is_string()) table[key] = value.get<std::string>();
  }
  if (current_.empty()) current_ = language;
  ++revision_;
  return true;
}

bool Localization::SelectLanguage(const std::string& language) {
  if (!tables_.count(language)) {
    Log::Warningf("No localisation table for {}", language);
    return false;
  }
  if (current_ != language) {
    current_ = language;
    ++revision_;
  }
  return true;
}

bool Localization::Has(std::string_view key) const {
  auto t = tables_.find(current_);
  return t != tables_.end() && t->second.find(key) != t->second.end();
}

const std::string& Localization::Get(std::string_view key) const {
  auto t = tables_.find(current_);
  if (t != tables_.end()) {
    auto it = t->second.find(key);
    if (it != t->second.end()) return it->second;
  }
  // The insert succeeds once per language and key, which limits the warning to the first miss.
  if (reportedMissing_.insert(current_ + "/" + std::string(key)).second)
    Log::Warningf("Localisation key missing: {} ({})", key, current_);
  auto missing = missingKeys_.find(key);
  if (missing == missingKeys_.end()) missing = missingKeys_.emplace(key).first;
  return *missing;
}

}  // namespace engine
