// The English and Korean tables: the same keys, the same placeholders, no
// empty text, and every key the game shows present in both.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "engine/Engine.h"
#include "support/EngineFixture.h"
#include "ui/LanguageTables.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = SI_ASSETS_DIR;
// Built from kAssets, so it has to stay below it: these globals are initialised in the order they
// are written.
const fs::path kSources = kAssets.parent_path() / "src";

// Parses with exceptions off: a missing or malformed file gives a discarded value, for which
// is_object() is false, so the test stops at its own assert instead of at a throw.
nlohmann::json Table(const char* name) {
  std::ifstream in(kAssets / "localization" / name);
  return nlohmann::json::parse(in, nullptr, false);
}

std::set<std::string> Keys(const nlohmann::json& t) {
  std::set<std::string> keys;
  for (auto& [k, v] : t.items()) keys.insert(k);
  return keys;
}

// The {n} items of a text, with their formats ("{0}", "{1:f0}").
std::multiset<std::string> Items(const std::string& text) {
  // A multiset ignores order, since a translation may move its placeholders, but counts repeats:
  // "{0} {0}" does not equal "{0}".
  std::multiset<std::string> items;
  // Takes an index, then an optional width and an optional format, so "{0}", "{1:f0}" and
  // "{0,-5:n0}" match whole and a changed format counts as a difference.
  static const std::regex item(R"(\{\d+(,-?\d+)?(:[^}]*)?\})");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it)
    items.insert(it->str());
  return items;
}

TEST(Localization, BothTablesHoldTheSameKeysAndPlaceholders) {
  const nlohmann::json en = Table("en.json"), ko = Table("ko.json");
  ASSERT_TRUE(en.is_object());
  ASSERT_TRUE(ko.is_object());
  EXPECT_EQ(Keys(en), Keys(ko));
  for (auto& [key, text] : en.items()) {
    ASSERT_TRUE(text.is_string()) << key;
    EXPECT_FALSE(text.get<std::string>().empty()) << key;
    // The key comparison above has already reported such a key; going on would index a const json
    // object with a key it lacks, which the library does not allow.
    if (!ko.contains(key)) continue;
    EXPECT_FALSE(ko[key].get<std::string>().empty()) << key;
    EXPECT_EQ(Items(text.get<std::string>()), Items(ko[key].get<std::string>())) << key;
  }
}

// Keys the design names for display; the game's parts that show them arrive
// over time, so they are listed here rather than found in code.
const char* const kDesignKeys[] = {
    "NotAvailableCondition",
    "Exit_Explain",
    "Yes",
    "No",
    "Confirm",
    "AutoComplete_Content",
    "AddPoint_Time",
    "AddPoint_Collect",
    "AddPoint_ThreeCard",
    "AddPoint_Wins",
    "PrepareUpdate",
    "ThreeCard",
    "OneCard",
    "HowToPlay_1",
    "HowToPlay_2",
    "HowToPlay_3",
    "HowToPlay_4",
    "HowToPlay_5",
    "HowToPlay_6",
    "Close",
    "Next",
    "Cloud_Save_Complete",
    "Cloud_Error",
    "Cloud_NoData",
    "Cloud_Request_Load",
    "Shop_NotEnoughCurrency",
    "RequestAD",
    "DailyAdDone",
    "CardFront",
    "CardBack",
    "Table",
    "GetCardLink_Explain",
    "Brackenhop",
    "Quillstar",
    "GetCardAd_Explain",
    "Collecting_Explain",
    "New",
    "Shop_Heart",
    "Skill_Revert",
    "Skill_BottomDeal",
    "Skill_Shuffle",
    "Explain_StopGame",
    "Explain_StopGame_Continue",
    "Explain_StopGame_Stop",
    "Explain_NewGame",
    "Explain_NewGame_Continue",
    "Explain_NewGame_Stop",
    "AD_Exhaustion_Explain",
    "Push_Title",
    "Push_1",
    "Push_2",
    "Push_3",
    "Tutorial_1_1",
    "Tutorial_1_2",
    "Tutorial_1_3",
    "Tutorial_1_4",
    "Tutorial_1_5",
    "Tutorial_1_6",
    "Tutorial_2_1",
    "Tutorial_2_2",
    "Tutorial_2_3",
    "Tutorial_2_4",
    "Tutorial_2_5",
    "Tutorial_2_6",
    "Tutorial_3_1",
    "Tutorial_4_1",
    "Tutorial_4_2",
    "Tutorial_4_3",
    "Tutorial_4_4",
    "Tutorial_4_5",
    "Tutorial_5_1",
    "Tutorial_5_2",
    "Tutorial_5_3",
};

// Keys written in the sources where a text is looked up: Get("…"),
// SetLocalize("…"), localizeKey = "…".
std::set<std::string> KeysInSources() {
  std::set<std::string> keys;
  // Finds only whole literal keys. A key joined from parts, such as "HowToPlay_" plus a number,
  // has no parenthesis right after its closing quote and is passed over, so it must be listed in
  // kDesignKeys to be checked. The "re" delimiter is needed because the pattern itself contains a
  // parenthesis followed by a quote.
  static const std::regex use(R"re((?:\.Get|SetLocalize)\("([A-Za-z0-9_]+)"\)|localizeKey = "([A-Za-z0-9_]+)")re");
  for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // Kept in a variable because the regex iterators and their matches point into it; a temporary
    // would be gone before the loop read it.
    const std::string s = text.str();
    for (auto it = std::sregex_iterator(s.begin(), s.end(), use); it != std::sregex_iterator(); ++it)
      keys.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
  }
  return keys;
}

TEST(Localization, EveryKeyTheGameShowsIsInBothTables) {
  const nlohmann::json en = Table("en.json"), ko = Table("ko.json");
  std::set<std::string> used(std::begin(kDesignKeys), std::end(kDesignKeys));
  const std::set<std::string> inCode = KeysInSources();
  // Without this, a pattern that no longer matched anything would add no keys and the test would
  // still pass.
  EXPECT_TRUE(inCode.count("Exit_Explain")) << "the source scan finds the back key's question";
  used.insert(inCode.begin(), inCode.end());
  // The priest's lines of every development step: "Subtitle_{step}_{line}".
  std::ifstream steps(kAssets / "Data" / "DataBase_Step_Land1.json");
  const nlohmann::json table = nlohmann::json::parse(steps, nullptr, false);
  ASSERT_TRUE(table.contains("array"));
  int lines = 0;
  // The row number counts from 0 and the line number from 1: row 3 with two subtitles needs
  // Subtitle_3_1 and Subtitle_3_2. Rows without subtitles still use up their number.
  for (size_t n = 0; n < table["array"].size(); ++n) {
    const auto& row = table["array"][n];
    if (!row.contains("subtitles")) continue;
    for (size_t i = 0; i < row["subtitles"].size(); ++i, ++lines)
      used.insert("Subtitle_" + std::to_string(n) + "_" + std::to_string(i + 1));
  }
  // Keeps the row loop from passing idly if the "subtitles" field were renamed or emptied.
  EXPECT_GT(lines, 20);
  for (const std::string& key : used) {
    EXPECT_TRUE(en.contains(key)) << key << " missing in English";
    EXPECT_TRUE(ko.contains(key)) << key << " missing in Korean";
  }
}

class LocalizationLoad : public testsupport::EngineFixture {};

TEST_F(LocalizationLoad, TheLoaderSelectsEnglishOrKoreaAndAMissingKeyShowsItself) {
  ASSERT_TRUE(LanguageTables::Load(engine()));
  engine::Localization& l = engine().localization();
  EXPECT_EQ(l.language(), "English");
  EXPECT_EQ(l.Get("Confirm"), "OK");
  LanguageTables::Select(engine(), ELanguage::Korea);
  EXPECT_EQ(l.language(), "Korea");
  EXPECT_EQ(l.Get("Confirm"), "확인");
  LanguageTables::Select(engine(), ELanguage::None);
  EXPECT_EQ(l.language(), "English") << "anything but Korea reads English";
  EXPECT_EQ(l.Get("No_Such_Key"), "No_Such_Key");
  // Asked a second time so that the count below can show that repeats stay out of the log.
  EXPECT_EQ(l.Get("No_Such_Key"), "No_Such_Key");
  EXPECT_EQ(logs.Count("No_Such_Key"), 1) << "logged once";
}

}  // namespace
