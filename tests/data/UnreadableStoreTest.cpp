// The game on a store it cannot read or write: it starts, plays on without
// saving, tells the player, and leaves what is on disk as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/GameManager.h"
#include "support/TestGame.h"
#include "table/UIGamePlay.h"
#include "ui/PopNotification.h"
#include "ui/PopUpManager.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIManager.h"

namespace {
namespace fs = std::filesystem;

// Runs the whole game on a store that fails in two ways: a folder standing where the file should
// be, and file calls swapped for ones that return an error. A pause makes the game save, and the
// Step after it lets the notification appear for ToastSays to read. Listing gives the paths under
// a folder, sorted because directory order is unspecified, so two snapshots can be compared
// directly.
std::vector<std::string> Listing(const std::string& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::recursive_directory_iterator(dir)) names.push_back(e.path().string());
  std::sort(names.begin(), names.end());
  return names;
}

class UnreadableStoreTest : public testsupport::TestGame {
 protected:
  // Both halves are needed: a hidden toast may still hold its last text. The expected text is
  // looked up by key, so the check follows the game's current language.
  bool ToastSays(const std::string& key) {
    PopNotification* toast = UIManager::instance().PopUpMgr->noti;
    return toast->showing() && toast->label->text() == engine().localization().Get(key);
  }
};

TEST_F(UnreadableStoreTest, AStoreThatCannotBeReadIsLeftAloneAndTheGamePlaysOnSayingSo) {
  // Root reads everything: a folder in the store's place is a store that exists and cannot be read.
  const std::string file = dataDir() + "/prefs.json";
  fs::create_directory(file);
  std::ofstream(file + "/progress") << "the player's";
  engine().prefs().Open(dataDir());
  // Taken after Open and before Boot, so the comparison at the end spans start-up, play and the
  // pause save.
  const auto before = Listing(dataDir());

  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  Step();
  EXPECT_TRUE(ToastSays("SaveUnavailable")) << "the player is told";
  ASSERT_TRUE(PlayFirstScenes());
  EXPECT_EQ(play().step, EGameStep::Play) << "the first hand is dealt and played";
  engine().NotifyPause(true);  // the pause save
  engine().NotifyPause(false);
  Step();
  EXPECT_EQ(Listing(dataDir()), before) << "nothing on disk was touched";
  EXPECT_TRUE(logs.Contains("cannot be read"));
}

TEST_F(UnreadableStoreTest, ASaveThatFailsMidGameIsToldOnceAndAgainAfterItRecovered) {
  Boot();
  ASSERT_TRUE(StepUntilLoaded());
  engine().prefs().SetFileCalls({[](int, const void*, size_t) -> ssize_t {
                                   // Like the system call, it reports failure by -1 and leaves the
                                   // reason in errno.
                                   errno = ENOSPC;
                                   return -1;
                                 },
                                 nullptr});
  engine().NotifyPause(true);
  engine().NotifyPause(false);
  Step();
  EXPECT_TRUE(ToastSays("SaveUnavailable"));
  // The first toast has to be gone before the next failing save, or a second one could not be told
  // from it.
  StepSeconds(3);
  EXPECT_FALSE(UIManager::instance().PopUpMgr->noti->showing());
  engine().NotifyPause(true);
  engine().NotifyPause(false);
  Step();
  EXPECT_FALSE(UIManager::instance().PopUpMgr->noti->showing()) << "told once while it keeps failing";

  engine().prefs().SetFileCalls({});
  engine().NotifyPause(true);
  engine().NotifyPause(false);
  Step();
  EXPECT_TRUE(engine().prefs().problem().empty());
  // This time the first call is left unset and the one that takes two paths fails.
  engine().prefs().SetFileCalls({nullptr, [](const char*, const char*) {
                                   errno = EROFS;
                                   return -1;
                                 }});
  engine().NotifyPause(true);
  engine().NotifyPause(false);
  Step();
  EXPECT_TRUE(ToastSays("SaveUnavailable")) << "a new failure after a good save is told again";
}

}  // namespace
