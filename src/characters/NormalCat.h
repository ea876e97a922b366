#pragma once
// NormalCat: a cat that lives on the island, drawn from its row of the cat table.

#include "characters/Cat.h"
#include "data/DataBase_Cat.h"

class NormalCat : public Cat {
 public:
  explicit NormalCat(std::string name = "NormalCat") : Cat(std::move(name)) {}

  const DataBase_CatData* data = nullptr;  // the row the cat was made from
  int32_t rowIndex = -1;                   // its identity: the row's index in the table

  // Takes the cat into use with the looks of `_row` (row `_index` of the table).
  void Init(const DataBase_CatData& _row, int32_t _index);
  // Redraws the cat with another row.
  void ChangeData(const DataBase_CatData& _row, int32_t _index);
  // The cat's identity, -1 without a row.
  int64_t GetID() const { return data ? rowIndex : -1; }
};
