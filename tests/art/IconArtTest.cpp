// Every icon name the game asks for is drawn by the catalogue, not the placeholder.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "art/ArtCatalog.h"
#include "art/ArtLibrary.h"
#include "core/EnumNames.h"
#include "core/GameDefine.h"

namespace {

// Collects the icon names for every currency, product and offering into a set, so shared names
// count once and the empty name is dropped. Exactly five must remain, so adding an icon means
// changing that count. Each is then drawn at 48 x 48 and needs more than 460 pixels with alpha
// above 200, which catches a registered but nearly blank icon.
TEST(IconArt, EveryItemIconTheGameNamesIsDrawn) {
  art::ArtLibrary library;
  art::RegisterAllArt(library);
  std::set<std::string> names;
  for (auto [value, name] : EnumEntries<ECurrency>()) names.insert(GameDefine::GetSkillIconName(value));
  for (auto [value, name] : EnumEntries<EProduct>()) names.insert(GameDefine::GetProductIconName(value));
  for (auto [value, name] : EnumEntries<EOffering>()) names.insert(GameDefine::GetOfferingIconName(value));
  names.erase("");
  EXPECT_EQ(names.size(), 5u) << "three skills, the shop heart and the fish";
  for (const std::string& n : names) {
    EXPECT_TRUE(library.Has(n)) << n;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(library.Rasterize(n, 48, 48, pixels)) << n;
    int opaque = 0;
    for (uint32_t p : pixels) opaque += (p >> 24) > 200;
    EXPECT_GT(opaque, 48 * 48 / 5) << n << " draws almost nothing";
  }
}

}  // namespace
