#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Localization.h"
#include "engine/Paths.h"
#include "engine/PreferenceStore.h"
#include "engine/Settings.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;

namespace {

using StorageTest = testsupport::EngineFixture;

TEST_F(StorageTest, PreferencesSurviveAReopen) {
  testsupport::TempDir dir;
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    store.SetString("Basic", "QUJD");
    store.SetString("Land", "\"quoted\"\n");
    store.DeleteKey("missing");
    ASSERT_TRUE(store.Flush());
    store.SetString("Gone", "x");
    store.DeleteKey("Gone");
    EXPECT_TRUE(store.dirty());
  }
  PreferenceStore again;
  ASSERT_TRUE(again.Open(dir.path()));
  EXPECT_EQ(again.GetString("Basic").value_or(""), "QUJD");
  EXPECT_EQ(again.GetString("Land").value_or(""), "\"quoted\"\n");
  EXPECT_FALSE(again.HasKey("Gone"));
  EXPECT_FALSE(again.dirty());
}

TEST_F(StorageTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsFresh) {
  testsupport::TempDir dir;
  const std::string cases[] = {"{not json", "[1,2]", "{\"Basic\": 5}"};
  for (const std::string& broken : cases) {
    std::ofstream(dir.path() + "/prefs.json") << broken;
    logs.Clear();
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_FALSE(store.HasKey("Basic")) << broken;
    EXPECT_TRUE(logs.Contains("unreadable")) << broken;
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().find("prefs.json.unreadable-") == 0) ++aside;
    EXPECT_GE(aside, 1);
    EXPECT_FALSE(fs::exists(dir.path() + "/prefs.json"));
    for (auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
  }
}

TEST_F(StorageTest, StaleTemporaryFilesAreRemovedAtOpen) {
  testsupport::TempDir dir;
  std::ofstream(dir.path() + "/.prefs-abc123") << "half written";
  PreferenceStore store;
  ASSERT_TRUE(store.Open(dir.path()));
  EXPECT_FALSE(fs::exists(dir.path() + "/.prefs-abc123"));
  store.SetString("k", "v");
  ASSERT_TRUE(store.Flush());
  int files = 0;
  for (auto& e : fs::directory_iterator(dir.path())) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1) << "a flush leaves only prefs.json behind";
}

TEST_F(StorageTest, LocalTicksMatchTheDotNetCalendar) {
  struct Case {
    engine::LocalDateTime dt;
    int64_t ticks;
    int dayOfWeek;
  };
  // Values of .NET's DateTime(y, m, d, h, min, s).Ticks (checked against Python's proleptic calendar).
  const Case cases[] = {
      {{1, 1, 1, 0, 0, 0}, 0, 1},
      {{2000, 1, 1, 0, 0, 0}, 630822816000000000, 6},
      {{2024, 2, 29, 12, 30, 15}, 638448066150000000, 4},
      {{2026, 12, 31, 23, 59, 59}, 639343583990000000, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::ticks::FromDateTime(c.dt), c.ticks) << c.dt.year;
    const auto back = engine::ticks::ToDateTime(c.ticks);
    EXPECT_EQ(back.year, c.dt.year);
    EXPECT_EQ(back.month, c.dt.month);
    EXPECT_EQ(back.day, c.dt.day);
    EXPECT_EQ(back.hour, c.dt.hour);
    EXPECT_EQ(back.second, c.dt.second);
    EXPECT_EQ(back.dayOfWeek, c.dayOfWeek);
  }
  // Every day boundary of four years round-trips.
  for (int64_t d = 738000; d < 738000 + 4 * 366; ++d) {
    const int64_t t = d * engine::ticks::kPerDay;
    ASSERT_EQ(engine::ticks::FromDateTime(engine::ticks::ToDateTime(t)), t);
  }
}

TEST_F(StorageTest, SettingsLayerAndFallBack) {
  engine::Settings s;
  s.LoadText(R"({"links": {"GameUrl": "https://a", "Privacy": "https://p"}, "ads": {"ready": true}})");
  s.LoadText(R"({"links": {"GameUrl": "https://b"}})");
  EXPECT_EQ(s.GetString("links.GameUrl"), "https://b");
  EXPECT_EQ(s.GetString("links.Privacy"), "https://p");
  EXPECT_TRUE(s.GetBool("ads.ready"));
  EXPECT_EQ(s.GetString("links.Missing", "none"), "none");
  EXPECT_EQ(s.GetNumber("links.GameUrl", 7), 7) << "wrong type falls back";
  logs.Clear();
  s.LoadText("[not an object]");
  EXPECT_TRUE(logs.Contains("not a JSON object"));
}

TEST_F(StorageTest, PathsHonourTheDataDirOptionAndXdg) {
  const auto withOption = engine::Paths::Resolve("/tmp/si-data");
  EXPECT_EQ(withOption.dataDir, "/tmp/si-data");
  EXPECT_EQ(withOption.logDir, "/tmp/si-data/logs");
  const char* oldData = std::getenv("XDG_DATA_HOME");
  const std::string saved = oldData ? oldData : "";
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(engine::Paths::Resolve("").dataDir, "/home/player/.local/share/solitaire-isle");
  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(engine::Paths::Resolve("").dataDir, "/xdg/data/solitaire-isle");
  if (oldData)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

TEST_F(StorageTest, MissingLocalisedKeysShowTheKeyAndLogOnce) {
  engine::Localization loc;
  ASSERT_TRUE(loc.LoadLanguage("English", R"({"Yes": "Yes"})"));
  ASSERT_TRUE(loc.LoadLanguage("Korea", R"({"Yes": "예"})"));
  ASSERT_TRUE(loc.SelectLanguage("Korea"));
  EXPECT_EQ(loc.Get("Yes"), "예");
  logs.Clear();
  EXPECT_EQ(loc.Get("Nope"), "Nope");
  EXPECT_EQ(loc.Get("Nope"), "Nope");
  EXPECT_EQ(logs.Count("Nope"), 1);
  EXPECT_FALSE(loc.SelectLanguage("Klingon"));
  EXPECT_EQ(loc.language(), "Korea");
}

}  // namespace
