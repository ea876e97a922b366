#pragma once
// LanguageTables: the localised texts of the interface. The English and the
// Korean tables (assets/localization/en.json and ko.json, key → text) are
// loaded into the engine's localisation as the languages "English" and "Korea".

#include "core/GameEnums.h"

namespace engine {
class Engine;
}

class LanguageTables {
 public:
  // Loads both tables; false (logged) when one is missing or broken.
  static bool Load(engine::Engine& engine);
  // Selects "Korea" for Korea and "English" for every other value.
  static void Select(engine::Engine& engine, ELanguage language);
  static const char* LanguageName(ELanguage language);
};
