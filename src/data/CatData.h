#pragma once
// CatData: the cats living on the island (saved under "Cat").

#include <cstdint>
#include <vector>

struct CatData {
  uint64_t changeTime = 0;  // carried; nothing reads or changes it
  // Rows of the cat table, in order of arrival; the character manager edits it in place.
  std::vector<int32_t> normalCats;

  bool operator==(const CatData&) const = default;
};
