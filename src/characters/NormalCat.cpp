/*
 * Binds a cat to its table row by address, so the row must outlive that use.
 */
#include "characters/NormalCat.h"

void NormalCat::ChangeData(const DataBase_CatData& _row, int32_t _index) {
  data = &_row;
  rowIndex = _index;
  TakeLooks(_row);
}

void NormalCat::Init(const DataBase_CatData& _row, int32_t _index) {
  ChangeData(_row, _index);
  state = EState::Normal;
  Pool::Init();
}
