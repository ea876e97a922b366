#pragma once
// GameDefine::DataToString / StringToData: a record, a list of records or a
// primitive as the stored text — Base64 of its MS-NRBF stream (zero-padded to
// the end of the stream's buffer) — and back.

#include <optional>
#include <string>
#include <string_view>

#include "data/Base64.h"
#include "data/NrbfReader.h"
#include "data/NrbfWriter.h"
#include "data/RecordSchema.h"

namespace GameDefine {

template <typename T>
std::string DataToString(const T& _data) {
  return Base64::Encode(NrbfWriter::Write(_data));
}

// None when the text is not Base64 or does not hold a T. `repaired` tells
// whether values the game does not know were replaced by initial values.
template <typename T>
std::optional<T> StringToData(std::string_view _data, bool* repaired = nullptr) {
  std::optional<std::vector<uint8_t>> bytes = Base64::Decode(_data);
  if (!bytes) return std::nullopt;
  T value{};
  if (!NrbfReader::Read(*bytes, value, repaired)) return std::nullopt;
  return value;
}

}  // namespace GameDefine
