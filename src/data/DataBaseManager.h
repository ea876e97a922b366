#pragma once
// DataBaseManager: the authored tables, loaded through the resource loader
// from the data files under assets/Data. The game manager owns one and calls
// Init (LoadDB) once at start-up, after the player data is loaded.

#include <optional>

#include "core/GameEnums.h"
#include "data/DataBase_Cat.h"
#include "data/DataBase_Step.h"

class DataBaseManager {
 public:
  void Init() { LoadDB(); }
  // Loads "Data/DataBase_Cat"; a missing or malformed table logs
  // "DB ERROR (DataBase_Cat)" and leaves the table empty.
  void LoadDB();
  // The cat table (empty until loaded, or when loading failed).
  const DataBase_Cat& DB_Cat() const { return db_Cat; }

  // The step table of a land ("Data/DataBase_Step_<land>"), for the land's
  // object to keep; none, with "DB ERROR (<asset>)" logged, when missing or malformed.
  static std::optional<DataBase_Step> LoadStep(ELand land);

 private:
  DataBase_Cat db_Cat;
};
