// Writes one stream of each stored type into a folder: the fuzz target's seeds.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "NrbfSamples.h"
#include "data/Base64.h"
#include "data/NrbfWriter.h"

namespace {

// Writes `value` under one stem in two forms, the raw stream as .bin and the same bytes as Base64
// text in .b64, because the fuzz target tries its input both ways. Each ofstream is a temporary,
// so its file is flushed and closed when its statement ends.
template <typename T>
void Seed(const std::filesystem::path& folder, const std::string& name, const T& value) {
  const std::vector<uint8_t> bytes = NrbfWriter::Write(value);
  std::ofstream(folder / (name + ".bin"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::ofstream(folder / (name + ".b64")) << Base64::Encode(bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_nrbf_seeds <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  // Makes missing parent folders too, and accepts a folder that already exists.
  std::filesystem::create_directories(folder);
  BasicData basic;
  basic.Wins = 4;
  basic.CardBack = ECardBack::card_back_05;
  Seed(folder, "basic", basic);
  Seed(folder, "currency", std::vector<CurrencyData>{CurrencyData(0), CurrencyData(1), CurrencyData(4)});
  Seed(folder, "carddata", fuzzsamples::Hand());
  Seed(folder, "history", fuzzsamples::History());
  Seed(folder, "cat", fuzzsamples::Cats());
  Seed(folder, "adreward",
       std::vector<ADRewardData>{ADRewardData(EProduct::ad_heart), ADRewardData(EProduct::ad_item_shuffle)});
  Seed(folder, "deco", fuzzsamples::Deco());
  Seed(folder, "freeheart", FreeHeart{3, 123456});
  Seed(folder, "login", LoginData{ESocialLogin::Success, 5, 9000, true, 1});
  Seed(folder, "land", std::vector<LandData>{LandData(ELand::Land1, 3)});
  // T is deduced from the argument, so naming the type here ties this seed to the target's int64_t
  // read.
  Seed(folder, "time", int64_t{638765432109876543});
  return 0;
}
