#include "data/LoginData.h"

bool LoginData::NeedPopUpAD() {
  const int64_t next = int64_t{ClearCountForAD} + 1;  // a stored counter may be anything
  if (next < PopUpAdShowCount) {
    ClearCountForAD = static_cast<int32_t>(next);
    return false;
  }
  ClearCountForAD = 0;
  return true;
}
