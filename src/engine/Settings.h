#pragma once
// Settings: assets/settings.json, overridden member by member by settings.json
// in the data directory. Links, identifiers, readiness flags live here.

#include <string>
#include <string_view>

namespace engine {

class Settings {
 public:
  Settings();
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // Later calls override earlier ones; missing files are fine, broken ones are logged.
  void LoadFile(const std::string& path);
  void LoadText(std::string_view jsonText);

  // Dotted paths ("links.GameUrl"); the fallback when missing or of another type.
  std::string GetString(std::string_view path, std::string_view fallback = {}) const;
  // The same without a copy; valid until the setting changes or more settings are loaded.
  std::string_view GetStringView(std::string_view path, std::string_view fallback = {}) const;
  bool GetBool(std::string_view path, bool fallback = false) const;
  double GetNumber(std::string_view path, double fallback = 0) const;
  bool Has(std::string_view path) const;
  void SetString(std::string_view path, std::string_view value);
  void SetBool(std::string_view path, bool value);
  void SetNumber(std::string_view path, double value);

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace engine
