/*
 * Checks what the engine keeps on disk and reads as configuration: the preference file, calendar
 * ticks, layered settings, data folders and localised text. The preference tests work in temporary
 * folders and often open a second store on the same folder to see what really reached the disk.
 * Damage is staged either by planting files before Open or by swapping the store's write and
 * rename calls through SetFileCalls. The outcome is then read from three sides: the store's return
 * values, the captured log, and the folder's file names and contents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
    // The set and the delete cancel out, yet the store is still dirty: the flag records that
    // something was changed, not that the contents differ from the file.
    EXPECT_TRUE(store.dirty());
  }
  // The first store has gone out of scope, so these values can only come from the file.
  PreferenceStore again;
  ASSERT_TRUE(again.Open(dir.path()));
  EXPECT_EQ(again.GetString("Basic").value_or(""), "QUJD");
  EXPECT_EQ(again.GetString("Land").value_or(""), "\"quoted\"\n");
  EXPECT_FALSE(again.HasKey("Gone"));
  EXPECT_FALSE(again.dirty());
}

TEST_F(StorageTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsFresh) {
  testsupport::TempDir dir;
  // The first text is not JSON at all. The second is valid JSON but an array, and a store needs an
  // object, so both are treated alike.
  const std::string cases[] = {"{not json", "[1,2]"};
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
    // The bad file is moved, not copied, and Open writes no replacement for it.
    EXPECT_FALSE(fs::exists(dir.path() + "/prefs.json"));
    // Emptied so that the next case counts only its own set-aside files.
    for (auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
  }
}

std::string ReadText(const std::string& path) {
  // Binary mode gives the exact bytes. A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // Directory iteration has no defined order. Sorting lets two listings be compared and puts
  // "prefs.json" before any longer name that begins with it.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(StorageTest, AMemberThatIsNotTextIsDroppedAloneAndKeptAside) {
  testsupport::TempDir dir;
  std::ofstream(dir.path() + "/prefs.json") << R"({"Basic": "QUJD", "Land": 5, "Cat": {"x": [1]}, "Deco": "REVD"})";
  PreferenceStore store;
  ASSERT_TRUE(store.Open(dir.path()));
  EXPECT_EQ(store.GetString("Basic").value_or(""), "QUJD") << "the good keys stay";
  EXPECT_EQ(store.GetString("Deco").value_or(""), "REVD");
  EXPECT_FALSE(store.HasKey("Land"));
  EXPECT_FALSE(store.HasKey("Cat"));
  // The names are logged in alphabetical order, although "Land" comes first in the file.
  EXPECT_TRUE(logs.Contains("\"Cat\", \"Land\" not text")) << "the log names the damaged keys";

  const auto files = FilesIn(dir.path());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0], "prefs.json");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // rest of the name varies.
  ASSERT_EQ(files[1].rfind("prefs.json.damaged-", 0), 0u) << files[1];
  const auto aside = nlohmann::json::parse(ReadText(dir.path() + "/" + files[1]));
  // Only the dropped members are set aside, with their original types. Comparing parsed values
  // ignores spacing and key order.
  EXPECT_EQ(aside, nlohmann::json::parse(R"({"Land": 5, "Cat": {"x": [1]}})"));

  // A dropped key can be used again. Once flushed, every member is text, so the next Open finds no
  // damage and the folder keeps its two files.
  store.SetString("Land", "TEFORA==");
  ASSERT_TRUE(store.Flush());
  PreferenceStore again;
  ASSERT_TRUE(again.Open(dir.path()));
  EXPECT_EQ(again.GetString("Basic").value_or(""), "QUJD");
  EXPECT_EQ(again.GetString("Land").value_or(""), "TEFORA==");
  EXPECT_EQ(FilesIn(dir.path()).size(), 2u) << "a clean file sets nothing more aside";
}

TEST_F(StorageTest, KeepAsideWritesOneNewFilePerValue) {
  testsupport::TempDir dir;
  PreferenceStore store;
  ASSERT_TRUE(store.Open(dir.path()));
  ASSERT_TRUE(store.KeepAside("Basic", "damaged one"));
  ASSERT_TRUE(store.KeepAside("Basic", "damaged two"));  // the same second: a second name
  std::vector<std::string> texts;
  for (const std::string& name : FilesIn(dir.path())) texts.push_back(ReadText(dir.path() + "/" + name));
  // Opening an empty folder and keeping values aside creates no prefs.json, so these two files are
  // all there is.
  ASSERT_EQ(texts.size(), 2u);
  // Ordered by content, because the test does not rely on which of the two names sorts first.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts[0], R"({"Basic":"damaged one"})");
  EXPECT_EQ(texts[1], R"({"Basic":"damaged two"})");
}

// Run as root, permissions deny nothing: a folder in the file's place and a
// link that loops are files that exist and cannot be read.
TEST_F(StorageTest, AFileThatCannotBeReadIsLeftAsItIsAndNothingIsWritten) {
  for (const bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "a looping link" : "a folder");
    testsupport::TempDir dir;
    const std::string file = dir.path() + "/prefs.json";
    if (loop) {
      // The relative target is the link's own name, so following it leads back to itself and
      // opening fails, although the link exists.
      fs::create_symlink("prefs.json", file);
    } else {
      fs::create_directory(file);
      std::ofstream(file + "/inside") << "x";
    }
    // An Open that succeeds removes such leftovers. Here it must stay, because a store that cannot
    // read its file may not change the folder at all.
    std::ofstream(dir.path() + "/.prefs-stale") << "half";
    const auto before = FilesIn(dir.path());
    logs.Clear();
    PreferenceStore store;
    EXPECT_FALSE(store.Open(dir.path()));
    EXPECT_TRUE(store.readOnly());
    EXPECT_NE(store.problem().find("cannot be read"), std::string::npos) << store.problem();
    EXPECT_TRUE(logs.Contains("without saving"));
    EXPECT_FALSE(logs.Contains("kept as")) << "nothing was set aside";
    store.SetString("Basic", "QUJD");
    // Passing true does not get past the read-only state, and neither does keeping a value aside.
    EXPECT_FALSE(store.Flush(true));
    EXPECT_FALSE(store.KeepAside("Basic", "x"));
    EXPECT_EQ(FilesIn(dir.path()), before) << "nothing on disk changed";
    // is_symlink looks at the link itself, while fs::exists would try to follow the loop.
    EXPECT_EQ(loop ? fs::is_symlink(file) : fs::exists(file + "/inside"), true);
  }
}

TEST_F(StorageTest, AFailedFlushReachesTheLogFileAndLeavesTheFileAsItWas) {
  testsupport::TempDir dir, logDir;
  // The log gets its own folder, so the listings of the preference folder below show only what the
  // store left there.
  engine::Log::Open(logDir.path());
  PreferenceStore store;
  ASSERT_TRUE(store.Open(dir.path()));
  store.SetString("Basic", "old");
  ASSERT_TRUE(store.Flush());
  const std::string saved = ReadText(store.path());

  int writes = 0;
  // The write call is replaced by one that fails as a full disk would. A null entry leaves the
  // system's own call in place, which is why the flush after SetFileCalls({}) succeeds again.
  store.SetFileCalls({[&writes](int, const void*, size_t) -> ssize_t {
                        ++writes;
                        errno = ENOSPC;
                        return -1;
                      },
                      nullptr});
  store.SetString("Basic", "new");
  EXPECT_FALSE(store.Flush());
  EXPECT_FALSE(store.Flush(true));
  // One write for each flush: a failure is not retried within the same call, not even with true.
  EXPECT_EQ(writes, 2);
  EXPECT_NE(store.problem().find("No space left on device"), std::string::npos) << store.problem();
  EXPECT_EQ(ReadText(store.path()), saved);
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"prefs.json"}) << "no temporary file left";
  EXPECT_EQ(logs.Count("Preferences not saved"), 1) << "one line for a run of failures";

  // A folder that refuses the rename: the same, and the old file stays.
  store.SetFileCalls({nullptr, [](const char*, const char*) {
                        errno = EROFS;
                        return -1;
                      }});
  // Here the write succeeds and the rename fails, so the temporary file has already been written
  // and must be removed again.
  EXPECT_FALSE(store.Flush());
  EXPECT_EQ(ReadText(store.path()), saved);
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"prefs.json"});

  store.SetFileCalls({});
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(store.problem().empty());
  // The count covers the whole run of failures: two at the write and one at the rename.
  EXPECT_TRUE(logs.Contains("again after 3 failed attempts"));
  // Closed before its file is read, so that the text compared below is complete.
  engine::Log::Close();
  const std::string logged = ReadText(logDir.path() + "/solitaire-isle.log");
  EXPECT_NE(logged.find("Preferences not saved: " + store.path() + " not written (No space left on device)"),
            std::string::npos)
      << logged;
}

TEST_F(StorageTest, ADamagedFileThatCannotBeRenamedIsNotClaimedKeptAside) {
  testsupport::TempDir dir;
  std::ofstream(dir.path() + "/prefs.json") << "{torn";
  PreferenceStore store;
  // Set before Open, because it is Open that renames a damaged file. With a working rename the
  // same kind of damage makes Open succeed with an empty store.
  store.SetFileCalls({nullptr, [](const char*, const char*) {
                        errno = EROFS;
                        return -1;
                      }});
  EXPECT_FALSE(store.Open(dir.path()));
  EXPECT_TRUE(store.readOnly()) << "a flush would put the damaged file out of reach";
  EXPECT_FALSE(logs.Contains("kept as"));
  EXPECT_TRUE(logs.Contains("could not be renamed"));
  store.SetString("Basic", "x");
  EXPECT_FALSE(store.Flush());
  EXPECT_EQ(ReadText(dir.path() + "/prefs.json"), "{torn");
}

TEST_F(StorageTest, StaleTemporaryFilesAreRemovedAtOpen) {
  testsupport::TempDir dir;
  std::ofstream(dir.path() + "/.prefs-abc123") << "half written";
  PreferenceStore store;
  ASSERT_TRUE(store.Open(dir.path()));
  // Open alone clears the leftover; no flush has happened yet.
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
  // A tick is 100 nanoseconds, counted from 1 January of year 1. The first day of 2000 is day
  // 730119, times 864000000000 ticks a day gives 630822816000000000. Days of the week count from
  // Sunday as 0, so that Saturday is 6.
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
    // These 1464 days run from the middle of 2021 into 2025, so they include the leap day of 2024,
    // which is day 738944.
    const int64_t t = d * engine::ticks::kPerDay;
    ASSERT_EQ(engine::ticks::FromDateTime(engine::ticks::ToDateTime(t)), t);
  }
}

TEST_F(StorageTest, SettingsLayerAndFallBack) {
  engine::Settings s;
  s.LoadText(R"({"links": {"GameUrl": "https://a", "Privacy": "https://p"}, "ads": {"ready": true}})");
  // The second text is merged member by member: it replaces GameUrl but leaves Privacy and the
  // "ads" group from the first.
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
  // A folder given as an option is used as it stands; only the folders derived from the
  // environment get "solitaire-isle" appended.
  const auto withOption = engine::Paths::Resolve("/tmp/si-data");
  EXPECT_EQ(withOption.dataDir, "/tmp/si-data");
  EXPECT_EQ(withOption.logDir, "/tmp/si-data/logs");
  const char* oldData = std::getenv("XDG_DATA_HOME");
  // Copied before the first setenv, which may invalidate the pointer that getenv returned. After
  // that the pointer serves only to tell set from unset.
  const std::string saved = oldData ? oldData : "";
  // The XDG rules allow only absolute paths here, so a relative one counts as unset and the
  // default under HOME applies.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(engine::Paths::Resolve("").dataDir, "/home/player/.local/share/solitaire-isle");
  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(engine::Paths::Resolve("").dataDir, "/xdg/data/solitaire-isle");
  // The environment belongs to the whole process, so later tests would otherwise see this test's
  // data folder. A variable that was unset is removed again, not left empty.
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
  // The key itself stands in for the missing text, and asking twice must log it only once, since a
  // screen may look up the same text many times.
  EXPECT_EQ(loc.Get("Nope"), "Nope");
  EXPECT_EQ(loc.Get("Nope"), "Nope");
  EXPECT_EQ(logs.Count("Nope"), 1);
  // A language that was never loaded is refused, and the current one stays selected.
  EXPECT_FALSE(loc.SelectLanguage("Klingon"));
  EXPECT_EQ(loc.language(), "Korea");
}

}  // namespace
