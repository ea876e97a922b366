// Fuzz target for the stored-record reader: any bytes (and any Base64 text)
// are read as every stored type. The reader must never crash, hang or read
// out of bounds; whatever it accepts must write and read back equal.

#include <cstdint>
#include <span>
#include <string_view>

#include "data/Base64.h"
#include "data/NrbfReader.h"
#include "data/NrbfWriter.h"
#include "data/RecordSchema.h"

namespace {

template <typename T>
void ReadAndCheck(std::span<const uint8_t> bytes) {
  T value{};
  if (!NrbfReader::Read(bytes, value)) return;
  T again{};
  if (!NrbfReader::Read(NrbfWriter::Write(value), again) || !(again == value)) __builtin_trap();
}

void ReadAsEveryType(std::span<const uint8_t> bytes) {
  ReadAndCheck<BasicData>(bytes);
  ReadAndCheck<std::vector<CurrencyData>>(bytes);
  ReadAndCheck<LocalCardData>(bytes);
  ReadAndCheck<std::vector<CardHistory>>(bytes);
  ReadAndCheck<CatData>(bytes);
  ReadAndCheck<std::vector<ADRewardData>>(bytes);
  ReadAndCheck<DecoData>(bytes);
  ReadAndCheck<FreeHeart>(bytes);
  ReadAndCheck<LoginData>(bytes);
  ReadAndCheck<std::vector<LandData>>(bytes);
  ReadAndCheck<int64_t>(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  ReadAsEveryType(bytes);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto decoded = Base64::Decode(text)) ReadAsEveryType(*decoded);
  return 0;
}
