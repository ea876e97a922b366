#pragma once
// Localised texts by key for the current language. A missing key shows the key
// itself and is logged once. Keys are looked up as string views: asking with a
// literal or a part of a buffer makes no string.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Localization {
 public:
  // Loads the JSON object of key → text for a language ("English", "Korea").
  bool LoadLanguage(const std::string& language, const std::string& jsonText);
  bool SelectLanguage(const std::string& language);
  const std::string& language() const { return current_; }
  bool Has(std::string_view key) const;
  // The text; for a missing key the key itself, kept here (the answer outlives the asking).
  const std::string& Get(std::string_view key) const;
  // Bumped on every language change, so labels can tell they must re-read.
  int revision() const { return revision_; }

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Table = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;
  using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

  std::unordered_map<std::string, Table> tables_;
  std::string current_;
  int revision_ = 0;
  mutable KeySet reportedMissing_;  // "language/key"
  mutable KeySet missingKeys_;      // what Get answers for them
};

}  // namespace engine
