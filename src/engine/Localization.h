#pragma once
// Localised texts by key for the current language. A missing key shows the key
// itself and is logged once.

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Localization {
 public:
  // Loads the JSON object of key → text for a language ("English", "Korea").
  bool LoadLanguage(const std::string& language, const std::string& jsonText);
  bool SelectLanguage(const std::string& language);
  const std::string& language() const { return current_; }
  bool Has(const std::string& key) const;
  const std::string& Get(const std::string& key) const;
  // Bumped on every language change, so labels can tell they must re-read.
  int revision() const { return revision_; }

 private:
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> tables_;
  std::string current_;
  int revision_ = 0;
  mutable std::unordered_set<std::string> reportedMissing_;
};

}  // namespace engine
