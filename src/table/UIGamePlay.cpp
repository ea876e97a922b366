#include "table/UIGamePlay.h"

engine::Routine UIGamePlay::EndPlay() {
  step = EGameStep::Clear;
  co_return;
}
