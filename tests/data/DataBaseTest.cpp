// The authored tables as the game loads them, and the loader's failures.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "data/DataBaseManager.h"
#include "support/EngineFixture.h"

namespace {

// Checks the cat table and the Land1 step table against ranges and rules that the content must
// keep, then how missing and malformed tables are handled. Init or LoadDB fills the manager's cat
// table, while LoadStep is static and returns an optional step table. Same treats two colours as
// equal when their squared RGBA distance is below 1e-10. One 8-bit step in a single channel,
// 1/255, already gives about 1.5e-5, so even neighbouring colours count as different.
bool Same(const engine::Color& a, const engine::Color& b) {
  const float d =
      (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b) + (a.a - b.a) * (a.a - b.a);
  return d < 1e-10f;
}

class DataBaseTest : public testsupport::EngineFixture {};

TEST_F(DataBaseTest, TheCatTableHoldsManyVariedCats) {
  DataBaseManager db;
  db.Init();
  const DataBase_Cat& table = db.DB_Cat();
  ASSERT_GE(table.Count(), 60);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
  std::set<ECatFace> faces;
  std::set<std::vector<float>> bodies;
  int costumed = 0;
  for (int i = 0; i < table.Count(); ++i) {
    const DataBase_CatData* cat = table.GetData(i);
    ASSERT_NE(cat, nullptr);
    SCOPED_TRACE(i);
    EXPECT_EQ(cat->ID(), i);
    ASSERT_EQ(cat->Colors.size(), 13u);
    // Index 1 is the body, 0 and 2 are compared with it just below, and 3 to 12 are the ten
    // pattern slots. A slot with the body's colour cannot be seen, so it counts as no pattern.
    const engine::Color& body = cat->Colors[1];
    // Face and outline would vanish if they matched the body.
    EXPECT_FALSE(Same(cat->Colors[0], body));
    EXPECT_FALSE(Same(cat->Colors[2], body));
    int patterns = 0;
    for (size_t p = 3; p < 13; ++p) patterns += Same(cat->Colors[p], body) ? 0 : 1;
    EXPECT_GE(patterns, 1) << "every cat shows at least one pattern";
    EXPECT_LE(patterns, 5) << "a busy coat";
    faces.insert(cat->Face());
    bodies.insert({body.r, body.g, body.b});
    // A cat with both a head and a face costume still counts once.
    costumed += (cat->Costume_Head() != ECatHeadCostume::None || cat->Costume_Face() != ECatFaceCostume::None) ? 1 : 0;
  }
  EXPECT_EQ(faces.size(), 9u);
  EXPECT_GE(bodies.size(), 50u);
  // Integer division: a table of 60 cats needs more than 12 and fewer than 40 in costume.
  EXPECT_GT(costumed, table.Count() / 5);
  EXPECT_LT(costumed, table.Count() * 2 / 3);
  EXPECT_EQ(table.GetData(table.Count()), nullptr);
  EXPECT_EQ(table.GetData(-1), nullptr);
}

TEST_F(DataBaseTest, TheStepTableOfLand1) {
  std::optional<DataBase_Step> steps = DataBaseManager::LoadStep(ELand::Land1);
  ASSERT_TRUE(steps);
  ASSERT_GE(steps->Count(), 18);
  ASSERT_LE(steps->Count(), 24);
  const DataBase_StepData* undeveloped = steps->GetStep(0);
  EXPECT_EQ(undeveloped->MaxCatCount(), 0);
  EXPECT_TRUE(undeveloped->Subtitles().empty());
  // Step 1 follows the first won hand (about 1,000 fish) and lets a cat come.
  EXPECT_LE(steps->GetStep(1)->Price(), 1000);
  EXPECT_GE(steps->GetStep(1)->MaxCatCount(), 1);
  // Starts at 2 because each step is compared with the one before, and step 0 is the undeveloped
  // land. Prices must rise strictly, while the cat limit may stay level.
  for (int n = 2; n < steps->Count(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_GT(steps->GetStep(n)->Price(), steps->GetStep(n - 1)->Price());
    EXPECT_GE(steps->GetStep(n)->MaxCatCount(), steps->GetStep(n - 1)->MaxCatCount());
    EXPECT_FALSE(steps->GetStep(n)->Subtitles().empty());
  }
  const DataBase_StepData* last = steps->GetStep(steps->Count() - 1);
  EXPECT_GE(last->MaxCatCount(), 35);
  EXPECT_LE(last->MaxCatCount(), 45);
  // At about 1,500 fish a day the last step takes days, not weeks.
  EXPECT_LE(last->Price(), 1500 * 10);
  EXPECT_EQ(steps->GetStep(steps->Count()), nullptr);
  EXPECT_EQ(DataBase_Step::SubtitleKey(3, 1), "Subtitle_3_1");
}

TEST_F(DataBaseTest, EveryPriestLineHasItsTextInBothLanguages) {
  std::optional<DataBase_Step> steps = DataBaseManager::LoadStep(ELand::Land1);
  ASSERT_TRUE(steps);
  for (const char* language : {"en", "ko"}) {
    std::ifstream in(engine().templates().assetsDir() + "/localization/" + language + ".json");
    std::stringstream text;
    text << in.rdbuf();
    engine::Localization table;
    ASSERT_TRUE(table.LoadLanguage(language, text.str())) << language;
    ASSERT_TRUE(table.SelectLanguage(language));
    // Steps are numbered from 0, so Count() is one past the last step and has no text.
    ASSERT_FALSE(table.Has(DataBase_Step::SubtitleKey(steps->Count(), 1)));  // the lookup can say no
    // Step 0 has no lines, so its inner loop does nothing. Lines are numbered from 1 in the keys,
    // as in "Subtitle_3_1".
    for (int n = 0; n < steps->Count(); ++n)
      for (size_t i = 1; i <= steps->GetStep(n)->Subtitles().size(); ++i)
        EXPECT_TRUE(table.Has(DataBase_Step::SubtitleKey(n, static_cast<int>(i))))
            << language << " step " << n << " line " << i;
  }
}

TEST_F(DataBaseTest, AMissingCatTableIsLoggedAndLeavesItEmpty) {
  engine().templates().SetAssetsDir(dataDir());  // an assets folder without tables
  DataBaseManager db;
  db.LoadDB();
  EXPECT_EQ(db.DB_Cat().Count(), 0);
  // One missing file gives two messages: the resource lookup names the path, the database names
  // the table.
  EXPECT_TRUE(logs.Contains("Load Error (Data/DataBase_Cat)"));
  EXPECT_TRUE(logs.Contains("DB ERROR (DataBase_Cat)"));
  EXPECT_FALSE(DataBaseManager::LoadStep(ELand::Land1));
  EXPECT_TRUE(logs.Contains("DB ERROR (DataBase_Step_Land1)"));
}

TEST(DataBaseParse, MalformedTablesAreRefused) {
  std::string error;
  EXPECT_TRUE(DataBase_Cat::Parse("{}", error));  // a missing list is an empty table
  EXPECT_TRUE(DataBase_Step::Parse("{\"array\": []}", error));
  const std::string colours =
      R"(["#000000","#111111","#222222","#333333","#444444","#555555","#666666","#777777","#888888","#999999","#AAAAAA","#BBBBBB","#CCCCCC"])";
  // This row leaves out the costume fields, so the checks below also pin their defaults: None for
  // the head costume and white for its colour.
  const std::string good = R"({"normalArray": [{"id": 0, "face": "Face_2", "Colors": )" + colours + "}]}";
  auto table = DataBase_Cat::Parse(good, error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->GetData(0)->Face(), ECatFace::Face_2);
  EXPECT_EQ(table->GetData(0)->Costume_Head(), ECatHeadCostume::None);
  EXPECT_TRUE(Same(table->GetData(0)->Costume_Head_Color, engine::Color::White()));
  // The last of the 13 colours, "#CCCCCC": 0xCC is 204, and 204 / 255 is 0.8.
  EXPECT_FLOAT_EQ(table->GetData(0)->Colors[12].r, 0xCC / 255.0f);
  // In order: text that is not JSON, a list that is a number, an unknown face name, one colour
  // where 13 are needed, and an unknown head costume. The last three differ from the good row in
  // essentially one field, so that field must cause the refusal.
  for (const std::string& bad :
       {std::string("not json"), std::string(R"({"normalArray": 5})"),
        std::string(R"({"normalArray": [{"id": 0, "face": "Face_10", "Colors": )") + colours + "}]}",
        std::string(R"({"normalArray": [{"id": 0, "face": "Face_1", "Colors": ["#000000"]}]})"),
        std::string(R"({"normalArray": [{"id": 0, "face": "Face_1", "Colors": )") + colours +
            R"(, "costume_head": "Hat"}]})"}) {
    EXPECT_FALSE(DataBase_Cat::Parse(bad, error)) << bad;
  }
  // A negative price, a missing maxCatCount and a subtitle entry that is not accepted.
  for (const char* bad : {R"({"array": [{"price": -1, "maxCatCount": 0}]})", R"({"array": [{"price": 1}]})",
                          R"({"array": [{"price": 1, "maxCatCount": 1, "subtitles": ["smile"]}]})"}) {
    EXPECT_FALSE(DataBase_Step::Parse(bad, error)) << bad;
  }
}

}  // namespace
