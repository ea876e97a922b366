#include "characters/NormalCat.h"

void NormalCat::ChangeData(const DataBase_CatData& _row, int32_t _index) {
  data = &_row;
  rowIndex = _index;
  eFace = _row.face;
  Colors = _row.Colors;
  Colors.resize(kRendererCount, _row.Colors.size() > 1 ? _row.Colors[1] : engine::Color::White());
  faceCostume = _row.costume_face;
  faceCostumeColor = _row.Costume_Face_Color;
  headCostume = _row.costume_head;
  headCostumeColor = _row.Costume_Head_Color;
  ChangeFace();
  InitCostumes();
  ChangeColor();
}

void NormalCat::Init(const DataBase_CatData& _row, int32_t _index) {
  ChangeData(_row, _index);
  state = EState::Normal;
  Pool::Init();
}
