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

// DataToString into buffers kept from one call to the next: once they have
// grown to the largest record, a save builds its texts without allocating.
class DataStringWriter {
 public:
  // The stored text of `_data`, valid until the next call.
  template <typename T>
  std::string_view Write(const T& _data) {
    Base64::EncodeInto(stream_.Stream(_data), text_);
    return text_;
  }

 private:
  NrbfWriter stream_;
  std::string text_;
};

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
