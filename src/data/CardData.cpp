#include "data/CardData.h"

#include "core/GameDefine.h"

ECardColor CardData::GetColor() const {
  return GameDefine::GetCardColor(card);
}

int32_t CardData::GetNumber() const {
  return GameDefine::GetCardNumber(card);
}

ECardSymbol CardData::GetSymbol() const {
  return GameDefine::GetCardSymbol(card);
}

bool CardData::IsLow() const {
  return GameDefine::IsLow(card);
}
