/*
 * Reads each language's table as a data file, passes its text to the engine's localisation, and
 * switches between the loaded languages by name.
 */
#include "ui/LanguageTables.h"

#include "core/GameDefine.h"
#include "engine/Engine.h"

namespace {

bool LoadOne(engine::Engine& engine, const char* path, const char* language) {
  const std::optional<std::string> text = engine.templates().ReadDataFile(path);
  if (!text) {
    GameDefine::Log(EDebugType::Error, std::string("Localisation table missing: ") + path);
    return false;
  }
  return engine.localization().LoadLanguage(language, *text);
}

}  // namespace

bool LanguageTables::Load(engine::Engine& engine) {
  // Each result is kept in its own variable, so a failed Korean table does not stop English from
  // being loaded and selected.
  const bool korean = LoadOne(engine, "localization/ko", "Korea");
  // English last, so that it is the language selected until the player's choice is known.
  const bool english = LoadOne(engine, "localization/en", "English");
  if (english) engine.localization().SelectLanguage("English");
  return english && korean;
}

void LanguageTables::Select(engine::Engine& engine, ELanguage language) {
  engine.localization().SelectLanguage(LanguageName(language));
}

// These names must match the ones Load registers the tables under.
const char* LanguageTables::LanguageName(ELanguage language) {
  return language == ELanguage::Korea ? "Korea" : "English";
}
